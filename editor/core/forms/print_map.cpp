/*
 * Paints the whole map on one printed page. ComputePrintLayout fixes a cell size, a centring
 * offset and a unit per axis from the page size and resolution; the painters then draw, in this
 * order, filled framed squares, the gate openings over the frames, and by the settings the jump
 * links, the names and the icons, all measured in that unit so marks keep their physical size at
 * any resolution.
 */
#include "editor/core/forms/print_map.h"

#include "editor/core/forms/map_picture.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_trim.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace zv {

namespace {

QColor RaceQColor(const MapModel& m, int race) { return QColor::fromRgb(ToQRgb(RaceColor(m, race))); }

struct PrintedCell {
    int X, Y, W, H;
    int CentreX() const { return X + W / 2; }
    int CentreY() const { return Y + H / 2; }
};

PrintedCell Cell(const PrintLayout& L, int col, int row)
{
    // Columns and rows count from the layout's offset; neighbouring cells meet, so one cell's
    // right edge lies on the next one's left edge.
    return {L.CellW * col + L.OffX, L.CellH * row + L.OffY, L.CellW, L.CellH};
}

void PaintSquares(QPainter& p, const MapModel& m, const PrintLayout& L)
{
    const bool fill = !m.Settings.NoFillSectors;
    auto edge = [&](int x0, int y0, int x1, int y1, int width) {
        p.setPen(QPen(Qt::black, std::max(width, 1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(x0, y0, x1, y1);
    };
    ForEachSectorInUse(m, [&](int col, int row) {
        const PrintedCell r = Cell(L, col, row);
        if (fill)
            p.fillRect(r.X, r.Y, r.W, r.H, RaceQColor(m, m.SectorTable[size_t(col)][size_t(row)].Race));
        // Frames are 10 units less one pixel thick, 9 pixels at 300 dpi; the pen width never drops
        // below 1.
        const int h = 10 * L.UY - 1, v = 10 * L.UX - 1;
        edge(r.X, r.Y, r.X + r.W, r.Y, h);
        edge(r.X + r.W, r.Y, r.X + r.W, r.Y + r.H, v);
        edge(r.X + r.W, r.Y + r.H, r.X, r.Y + r.H, h);
        edge(r.X, r.Y + r.H, r.X, r.Y, v);
    });
}

void PaintOpenings(QPainter& p, const MapModel& m, const PrintLayout& L)
{
    ForEachSectorInUse(m, [&](int col, int row) {
        const TSectorRec& s = m.SectorTable[size_t(col)][size_t(row)];
        const QColor brush = m.Settings.NoFillSectors ? QColor(Qt::white) : RaceQColor(m, s.Race);
        const PrintedCell r = Cell(L, col, row);
        // Drawn after every square, so the openings paint over the frames already there; with no
        // fill they are white like the page.
        for (const QRect& o : SectorOpenings(m, col, row, QRect(r.X, r.Y, r.W, r.H), 6 * L.UX, 6 * L.UY))
            p.fillRect(o, brush);
    });
}

void PaintLinks(QPainter& p, const MapModel& m, const PrintLayout& L)
{
    p.setPen(QPen(Qt::black, 5 * L.UX));
    // The stored count is clamped to the link array's bounds before any link is read.
    const int count = std::clamp<int32_t>(m.JumpLinkCount, 0, MaxJumpLinks);
    for (int i = 0; i < count; ++i) {
        const TJumpLink& l = m.JumpLinks[size_t(i)];
        const PrintedCell a = Cell(L, l.Col, l.Row), b = Cell(L, l.DestCol, l.DestRow);
        p.drawLine(a.CentreX(), a.CentreY(), b.CentreX(), b.CentreY());
        // Each end of a link gets a black square 10 units wide, centred on its cell.
        for (const PrintedCell& end : {a, b})
            p.fillRect(end.CentreX() - 5 * L.UX, end.CentreY() - 5 * L.UY, 10 * L.UX, 10 * L.UY, Qt::black);
    }
}

void PaintNames(QPainter& p, const MapModel& m, const PrintLayout& L, const QString& fontFamily)
{
    p.setFont(MapFont(fontFamily, 24 * L.UY, m.Settings.UseBoldFont));
    p.setPen(Qt::black);
    const int h = p.fontMetrics().height();
    ForEachSectorInUse(m, [&](int col, int row) {
        const std::string& name = m.SectorTexts[size_t(col)][size_t(row)].Name;
        if (name.empty())
            return;
        const PrintedCell r = Cell(L, col, row);
        // The box starts 5 units in and 20 units down, is 10 units narrower than the cell and two
        // font lines high.
        const QRect box(r.X + 5 * L.UX, r.Y + 20 * L.UY, r.W - 10 * L.UX, 2 * h);
        // Two lines at most: what does not fit is cut.
        p.save();
        p.setClipRect(box);
        DrawSectorName(p, box, name);
        p.restore();
    });
}

void PaintIcons(QPainter& p, const MapModel& m, const PrintLayout& L)
{
    const TMapPalette palette = MapPalette(m);
    const int iconW = 32 * L.UX, iconH = 32 * L.UY, gap = 5 * L.UX;
    // Off, so the 16 x 16 icons scale up to 32 units with hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ForEachSectorInUse(m, [&](int col, int row) {
        const IconStrip strip = SectorIcons(m, col, row);
        if (strip.Count == 0)
            return;
        const PrintedCell r = Cell(L, col, row);
        // The strip is centred on the cell, and its top sits 64 units above the cell's bottom.
        int x = r.X + r.W / 2 - strip.Width(iconW, gap) / 2;
        const int y = r.Y + r.H - 64 * L.UY;
        for (int i = 0; i < strip.Count; ++i, x += iconW + gap)
            p.drawImage(QRect(x, y, iconW, iconH), MapIconImage(strip.Icons[size_t(i)], palette));
    });
}

} // namespace

int PrintUnit(int dpi)
{
    const int q = dpi / 300, twice = 2 * (dpi % 300);
    int u = q;
    // Rounds halves to even: 450 dpi gives q 1 and twice 300 with q odd, so 2; 750 dpi gives q 2,
    // even, so 2; 150 dpi gives 0, raised to 1.
    if (twice > 300 || (twice == 300 && q % 2 != 0))
        ++u;
    return std::max(u, 1);
}

PrintLayout ComputePrintLayout(int pageW, int pageH, int dpiX, int dpiY, int mapWidth, int mapHeight)
{
    PrintLayout L;
    L.PageW = pageW;
    L.PageH = pageH;
    const int w = std::max(mapWidth, 1), h = std::max(mapHeight, 1);
    L.CellW = pageW / w;
    L.CellH = pageH / h;
    // With equal resolutions the smaller share makes the cells square: a 4800 x 6600 page and a 20
    // x 15 map give 240, less 4 is 236, so OffX is (4800 - 4720) / 2 = 40 and OffY (6600 - 3540) /
    // 2 = 1530.
    if (dpiX == dpiY)
        L.CellW = L.CellH = std::min(L.CellW, L.CellH);
    L.CellW -= 4;
    L.CellH -= 4;
    L.OffX = (pageW - L.CellW * w) / 2;
    L.OffY = (pageH - L.CellH * h) / 2;
    L.UX = PrintUnit(dpiX);
    L.UY = PrintUnit(dpiY);
    return L;
}

void PaintPrintedMap(QPainter& p, const MapModel& model, const PrintLayout& layout, const QString& fontFamily)
{
    // Saved and restored so the pen, font and render hints set by the painters leave the caller's
    // painter as it was.
    p.save();
    p.fillRect(0, 0, layout.PageW, layout.PageH, Qt::white);
    PaintSquares(p, model, layout);
    PaintOpenings(p, model, layout);
    if (model.Settings.PrintJumps)
        PaintLinks(p, model, layout);
    if (model.Settings.PrintNames)
        PaintNames(p, model, layout, fontFamily);
    if (model.Settings.PrintIcons)
        PaintIcons(p, model, layout);
    p.restore();
}

QString PrintJobTitle(const MapModel& model)
{
    return GetLangText(QStringLiteral("PrintingHint")) + u' ' + Cp1251ToQString(TrimBlanks(model.MapInfo.Author));
}

} // namespace zv
