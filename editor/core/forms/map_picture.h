// The map picture: the whole map at a fixed scale of 70 pixels per sector, in the 16
// colours of MapPalette, every pixel one palette index (no blending, so the GIF export
// and the preview show exactly the colours of the palette). DrawMap is a plain
// function of the model; the preview, the picture export, the tests and the benchmark
// call it without a window. The station icons and the gate rule it uses are shared
// with the printed map.
#pragma once

#include "editor/core/map_model.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace zv {

constexpr int MapPictureWidth = 1384;
constexpr int MapPictureHeight = 1039;
// A sector's square: SectorSquare pixels, the next one SectorPitch further (they
// share their border line).
constexpr int SectorSquare = 70;
constexpr int SectorPitch = 69;
constexpr int MapIconSize = 16;
constexpr int IconGap = 5;

// The text of the picture file's comment block.
constexpr const char* MapPictureComment = "Created in Vo Zir Edovov by Orvanta";

// Palette indices with a fixed use (1 to 10 are the race colour slots).
enum MapColor : uint8_t {
    ColorBlack = 0,
    ColorPirateIcon = 11,
    ColorCyanIcon = 12,
    ColorOrangeIcon = 13,
    ColorIconTransparent = 14,
    ColorWhite = 15,
};
using TMapPalette = std::array<QRgb, 16>;

// The 16 colours, slots 1 to 10 taken from the model's race colours as they are now.
TMapPalette MapPalette(const MapModel& model);

struct MapPicture {
    std::vector<uint8_t> Pixels; // MapPictureWidth x MapPictureHeight palette indices, row by row
    TMapPalette Palette{};
    uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * MapPictureWidth + static_cast<size_t>(x)]; }
    // An indexed copy (Format_Indexed8) with the palette as its colour table.
    QImage ToImage() const;
};

// Draws the map: squares in their owners' colours with black frames, openings where a
// gate pair joins neighbours, the jump links when drawLinks, the sector names in the
// map font (fontFamily; the default family when empty) and the station icons. Every
// element is clipped to the picture.
MapPicture DrawMap(const MapModel& model, bool drawLinks, const QString& fontFamily);

// The picture as the bytes of a 16-colour GIF89a file with the comment block; empty
// with `error` set when encoding failed.
std::string EncodeMapPicture(const MapPicture& picture, std::string& error);
// Draws the map and writes it as a GIF file (replaced only when the whole write
// succeeded). Empty on success, else a readable error.
QString SaveMapPicture(const MapModel& model, bool drawLinks, const QString& fontFamily, const QString& path);

// Station icons, in the order a sector's icon strip shows them.
enum class MapIcon : uint8_t { Shipyard, Dock, PirateBase, Station261 };
struct IconStrip {
    std::array<MapIcon, 4> Icons{};
    int Count = 0;
    // Width of the strip of icons of `iconWidth` with `gap` between neighbours.
    int Width(int iconWidth, int gap) const { return Count > 0 ? Count * iconWidth + (Count - 1) * gap : 0; }
};
bool IsShipyardIconType(int stationType);
// The icons of the stations of (col, row), each kind once.
IconStrip SectorIcons(const MapModel& model, int col, int row);
// Palette index of an icon's pixel (ColorIconTransparent outside its rounded square).
uint8_t MapIconPixel(MapIcon icon, int x, int y);
// An icon as a 16 x 16 ARGB image in the palette's colours, transparent where the
// small icon has its grey.
QImage MapIconImage(MapIcon icon, const TMapPalette& palette);

// True when the gate leads to the neighbour on the side its kind names: such a gate
// opens the middle of that side of its square.
bool GateOpensSide(const TGateRec& gate, int col, int row);
// The openings of (col, row) drawn over its square `cell`: per gate that opens a side,
// the middle third of that side, depthY deep on the north and south, depthX on the
// west and east. The picture and the printed map cut the same shapes at their scales.
std::vector<QRect> SectorOpenings(const MapModel& model, int col, int row, const QRect& cell, int depthX, int depthY);

// A sector's name as the picture and the printed map draw it: wrapped at word
// boundaries into `box`, each line centred, from its top; the caller clips to the box.
// A box shows a few dozen letters, and a name may be megabytes long (a text import
// keeps it whole), so only its start is laid out: laying out all of it would hold the
// program for seconds and show nothing more.
void DrawSectorName(QPainter& p, const QRect& box, const std::string& name);

// The map font at a pixel size: the family the program loaded from its font file
// (the default family when empty), condensed; `bold` picks the file's own bold face.
QFont MapFont(const QString& family, int pixelSize, bool bold);

// QRgb of a colour in the model's 0x00BBGGRR order.
QRgb ToQRgb(TColor color);

} // namespace zv
