// The printed map: the whole map on one page, scaled to the page, with the elements of
// the map picture drawn at printer scale and the printing options of the settings
// (no fill, jump links, names, bold names, icons). The layout is a plain function of
// the page and the map; the painting a plain function of a painter, so the print
// command, the tests and any page size share them.
#pragma once

#include "editor/core/map_model.h"

#include <QString>

class QPainter;

namespace zv {

struct PrintLayout {
    int PageW = 0, PageH = 0; // the printable page in device pixels
    int CellW = 0, CellH = 0; // one sector's rectangle
    int OffX = 0, OffY = 0;   // where column 0 and row 0 start: the map is centred
    int UX = 1, UY = 1;       // line and mark unit: one per 300 dpi, at least 1
};

// dpi / 300 to the nearest integer, halves to the even one (300 -> 1, 450 -> 2,
// 1200 -> 4), and never below 1: at 150 dpi or less a unit of 0 would give frames of
// negative width and empty openings, icons and marks.
int PrintUnit(int dpi);

// The cells share the page between the map's columns and rows (square when both
// resolutions agree), less 4 pixels each, and the map is centred. A map width or
// height below 1 counts as 1, so nothing divides by 0.
PrintLayout ComputePrintLayout(int pageW, int pageH, int dpiX, int dpiY, int mapWidth, int mapHeight);

// Paints the page: white, then the squares, the gate openings, and by the settings
// the jump links, the names (in fontFamily; the default family when empty) and the
// icons.
void PaintPrintedMap(QPainter& p, const MapModel& model, const PrintLayout& layout, const QString& fontFamily);

// The print job's title: the language text "PrintingHint", a blank and the map's
// author without leading and trailing blanks and control characters.
QString PrintJobTitle(const MapModel& model);

} // namespace zv
