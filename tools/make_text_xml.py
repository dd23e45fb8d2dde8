#!/usr/bin/env python3
"""Writes a synthetic text XML in the layout the game uses (one element per line,
CR LF line ends), with the pages Sectorforge reads:

  page 7   sector names        1020000 (the unnamed sector) and 1020101 + col + 100 * row
  page 17  object texts        every id 2000..9999 ending in 1 or 3 (type and ware names)
                               and 9100, named "<prefix> <id>"
  page 19  sector descriptions 1030000 and 1030101 + col + 100 * row

Further pages of filler texts are added until the file holds --entries texts. All
texts are ours; --russian writes Cyrillic names to exercise the codec.

  tools/make_text_xml.py OUT.xml [--entries N] [--russian]
"""
import argparse


def object_ids():
    ids = [i for i in range(2000, 10000) if i % 10 in (1, 3)]
    ids.append(9100)
    return sorted(set(ids))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--entries", type=int, default=0, help="total number of texts (at least the required pages)")
    ap.add_argument("--russian", action="store_true")
    a = ap.parse_args()

    sector, desc, obj, filler = (
        ("Сектор", "Описание сектора", "Объект", "Запись") if a.russian
        else ("Sector", "Description of sector", "Object", "Entry"))

    lines = ['<?xml version="1.0" encoding="UTF-8" ?>', '<language id="%d">' % (7 if a.russian else 44)]
    count = 0

    def page(pid, title, entries):
        nonlocal count
        lines.append('<page id="%d" title="%s" descr="synthetic">' % (pid, title))
        for tid, text in entries:
            lines.append('<t id="%d">%s</t>' % (tid, text))
            count += 1
        lines.append("</page>")

    cells = [(c, r) for r in range(15) for c in range(20)]
    page(7, "Sector names", [(1020000, sector + " ?")] +
         [(1020101 + c + 100 * r, "%s %02d-%02d" % (sector, c, r)) for c, r in cells])
    page(17, "Objects", [(i, "%s %d" % (obj, i)) for i in object_ids()])
    page(19, "Sector descriptions", [(1030000, desc + " ?")] +
         [(1030101 + c + 100 * r, "%s %02d-%02d." % (desc, c, r)) for c, r in cells])
    pid = 1000
    while count < a.entries:
        n = min(1000, a.entries - count)
        page(pid, "Filler", [(i, "%s %d-%d" % (filler, pid, i)) for i in range(1, n + 1)])
        pid += 1
    lines.append("</language>")
    with open(a.out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
