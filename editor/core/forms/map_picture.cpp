/*
 * Renders the map model into a fixed-size picture of palette indices and writes it as a GIF file.
 * DrawMap starts from a white buffer and draws through Canvas in passes over the sectors in use:
 * race-coloured squares with black frames, gate openings, optional jump links, names and station
 * icons. MapPalette turns the buffer's indices into colours. EncodeMapPicture passes the pixels
 * and the first 16 palette entries to EncodeGif, and SaveMapPicture writes the resulting bytes to
 * the path. The helpers outside the anonymous namespace (SectorOpenings, SectorIcons,
 * MapIconImage, MapFont, DrawSectorName) compute the same shapes for any caller.
 */
#include "editor/core/forms/map_picture.h"

#include "editor/core/gif_writer.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/core/save_file.h"
#include "editor/core/type_tables.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace zv {

namespace {

// The station types that put the shipyard icon on a sector; IsShipyardIconType looks a type up
// here.
constexpr std::array<int, 12> ShipyardIconTypes = {3, 4, 55, 56, 104, 105, 155, 156, 205, 206, 257, 262};
// A station of exactly this type gives its sector the MapIcon::Station261 icon.
constexpr int Station261 = 261;

// The four small icons, one character per pixel: '.' the transparent grey, 'k' black,
// 'w' white, 'p' the pirate pink, 'c' cyan and 'o' orange.
using IconRows = std::array<std::string_view, MapIconSize>;
// MapIconPixel indexes these by the MapIcon value, so the four entries must follow that enum's
// order; the first index of a pattern is y, the second is x.
constexpr std::array<IconRows, 4> IconPatterns = {{
    {"..kkkkkkkkkkkk..", ".kkkkkkkkkkkkkk.", "kkkkkkkwwkkkkkkk", "kkkkkkwwwwkkkkkk",
     "kkkkkkkwwkkkkkkk", "kkkkkkkwwkkkkkkk", "kkkwwwwwwwwwwkkk", "kkkkkkkwwkkkkkkk",
     "kkkkkkkwwkkkkkkk", "kkwkkkkwwkkkkwkk", "kkwwkkkwwkkkwwkk", "kkkwwwwwwwwwwkkk",
     "kkkkwwwwwwwwkkkk", "kkkkkkkkkkkkkkkk", ".kkkkkkkkkkkkkk.", "..kkkkkkkkkkkk.."},
    {"..kkkkkkkkkkkk..", ".kkkkkkkkkkkkkk.", "kkkkkkkkkkkkkkkk", "kkkwwwwwwwwwwkkk",
     "kkkwwkkkkkkwwkkk", "kkkwwkkwwkkwwkkk", "kkkkkkkwwkkkkkkk", "kkkwwwwwwwwwwkkk",
     "kkkwwwwwwwwwwkkk", "kkkkkkkwwkkkkkkk", "kkkwwkkwwkkwwkkk", "kkkwwkkkkkkwwkkk",
     "kkkwwwwwwwwwwkkk", "kkkkkkkkkkkkkkkk", ".kkkkkkkkkkkkkk.", "..kkkkkkkkkkkk.."},
    {"..kkkkkkkkkkkk..", ".kkkkkkkkkkkkkk.", "kkkkkppppppkkkkk", "kkkkppppppppkkkk",
     "kkkppppppppppkkk", "kkkppkkppkkppkkk", "kkkppkkppkkppkkk", "kkkppppppppppkkk",
     "kkkkppppkpppkkkk", "kkkkkppppppkkkkk", "kkkkkpkpkpkkkkkk", "kkpkkkkkkkkkkpkk",
     "kkkppkkkkkkppkkk", "kkkkkppkkppkkkkk", ".kkkkkkppkkkkkk.", "..kkkkkkkkkkkk.."},
    {"..kkkkkkkkkkkk..", ".kkkkkkkkkkkkkk.", "kkkkkkkcokkkkkkk", "kkkkkkccookkkkkk",
     "kkkkkcccoookkkkk", "kkkkccccooookkkk", "kkkcccccoooookkk", "kkccccccooooookk",
     "kkccccccooooookk", "kkkcccccoooookkk", "kkkkccccooookkkk", "kkkkkcccoookkkkk",
     "kkkkkkccookkkkkk", "kkkkkkkcokkkkkkk", ".kkkkkkkkkkkkkk.", "..kkkkkkkkkkkk.."},
}};

// This is evaluated at compile time: every row of every pattern must be exactly MapIconSize
// characters, so MapIconPixel cannot read past a row once it has range-checked x and y.
constexpr bool PatternsAreSquare()
{
    for (const IconRows& rows : IconPatterns)
        for (std::string_view row : rows)
            if (row.size() != MapIconSize)
                return false;
    return true;
}
static_assert(PatternsAreSquare());

// Any other character, '.' included, maps to the transparent index. DrawIcons skips that index,
// and MapIconImage turns it into alpha 0.
constexpr uint8_t PatternColor(char c)
{
    switch (c) {
    case 'k': return ColorBlack;
    case 'w': return ColorWhite;
    case 'p': return ColorPirateIcon;
    case 'c': return ColorCyanIcon;
    case 'o': return ColorOrangeIcon;
    default: return ColorIconTransparent;
    }
}

template <size_t N>
bool InList(const std::array<int, N>& list, int code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// The index buffer the picture is drawn into; every write is clipped to it.
class Canvas {
public:
    explicit Canvas(std::vector<uint8_t>& pixels) : px_(pixels) {}

    // The rectangle is clipped to the picture before filling; one wholly outside leaves no rows or
    // a width of zero or less, so nothing is written. Example: Fill(-2, 5, 10, 4, c) writes x 0..7
    // on rows 5..8.
    void Fill(int x, int y, int w, int h, uint8_t color)
    {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, MapPictureWidth), y1 = std::min(y + h, MapPictureHeight);
        for (int yy = y0; yy < y1; ++yy)
            std::fill_n(Row(yy) + x0, std::max(x1 - x0, 0), color);
    }
    // Each pixel write goes through this bounds test, so shapes may be aimed partly off the
    // picture.
    void Plot(int x, int y, uint8_t color)
    {
        if (x >= 0 && x < MapPictureWidth && y >= 0 && y < MapPictureHeight)
            Row(y)[x] = color;
    }
    // A one-pixel line including both ends; the pixels outside the picture are dropped,
    // so a line aimed at a cell beyond the map shows its part inside.
    void Line(int x0, int y0, int x1, int y1, uint8_t color)
    {
        // This is integer Bresenham stepping, with err = dx + dy and dy negative. Trace (0,0) to
        // (2,1): dx 2, dy -1, err 1. The first step moves both x and y, giving (1,1) with err 2.
        // The second step moves only x, giving (2,1), where the loop stops.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Plot(x0, y0, color);
            if (x0 == x1 && y0 == y1)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

private:
    // Rows are stored one after another with no padding. The size_t cast keeps y * width from
    // overflowing int. DrawMap sizes the buffer to width times height, and only the clipped Fill
    // and Plot call this.
    uint8_t* Row(int y) { return px_.data() + static_cast<size_t>(y) * MapPictureWidth; }
    std::vector<uint8_t>& px_;
};

// Columns and rows share the same spacing, so CellLeft(row) also gives a cell's top edge. Example:
// cell 0 starts at pixel 2, and cell 1 starts at SectorPitch + 2.
int CellLeft(int col) { return SectorPitch * col + 2; }
int CellCentre(int cell) { return CellLeft(cell) + SectorSquare / 2; }

// There is no bounds check here; the callers pass cells from ForEachSectorInUse, or cells that
// have passed MapModel::InTable.
const TSectorRec& SectorAt(const MapModel& m, int col, int row)
{
    return m.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

// The square of a sector: filled, then framed by a 4-pixel pen centred on its outline.
void DrawSquare(Canvas& c, int x, int y, uint8_t fill)
{
    // Each frame bar starts 2 pixels before the square's edge and is 4 thick. For example, the top
    // bar covers rows y-2..y+1: two rows outside the square, the outline row itself, and one row
    // inside.
    constexpr int pen = 4, half = pen / 2, last = SectorSquare - 1;
    c.Fill(x, y, SectorSquare, SectorSquare, fill);
    c.Fill(x - half, y - half, SectorSquare + pen - 1, pen, ColorBlack);
    c.Fill(x - half, y + last - half, SectorSquare + pen - 1, pen, ColorBlack);
    c.Fill(x - half, y - half, pen, SectorSquare + pen - 1, ColorBlack);
    c.Fill(x + last - half, y - half, pen, SectorSquare + pen - 1, ColorBlack);
}

void DrawOpenings(Canvas& c, const MapModel& m, int col, int row, uint8_t fill)
{
    // The notches are 5 pixels deep and painted in the sector's own fill, which cuts through the
    // inner part of the black frame where a gate leads out.
    constexpr int depth = 5;
    const QRect cell(CellLeft(col), CellLeft(row), SectorSquare, SectorSquare);
    for (const QRect& o : SectorOpenings(m, col, row, cell, depth, depth))
        c.Fill(o.x(), o.y(), o.width(), o.height(), fill);
}

void DrawLinks(Canvas& c, const MapModel& m)
{
    constexpr int mark = 8;
    // The count is clamped to 0..MaxJumpLinks, so a negative or oversized JumpLinkCount can never
    // index past JumpLinks.
    const int count = std::clamp<int32_t>(m.JumpLinkCount, 0, MaxJumpLinks);
    for (int i = 0; i < count; ++i) {
        const TJumpLink& l = m.JumpLinks[static_cast<size_t>(i)];
        // Each link is a line between the two cell centres, plus an 8x8 black mark centred on each
        // end. A destination beyond the picture is clipped by Canvas.
        const int x0 = CellCentre(l.Col), y0 = CellCentre(l.Row);
        const int x1 = CellCentre(l.DestCol), y1 = CellCentre(l.DestRow);
        c.Line(x0, y0, x1, y1, ColorBlack);
        c.Fill(x0 - mark / 2, y0 - mark / 2, mark, mark, ColorBlack);
        c.Fill(x1 - mark / 2, y1 - mark / 2, mark, mark, ColorBlack);
    }
}

// Names are drawn aliased into a small scratch image, and its opaque pixels become
// black pixels of the picture.
void DrawNames(Canvas& c, const MapModel& m, const QString& fontFamily)
{
    QFont font = MapFont(fontFamily, 11, true); // 8 points on a 96-dpi screen
    font.setStyleStrategy(QFont::NoAntialias);
    const int h = QFontMetrics(font).height();
    constexpr int boxW = 60;
    const int boxH = 2 * h;
    // The scratch box is 60 pixels wide and two text lines high. A wrapped name that needs more
    // space is cut off, and only pixels with alpha of at least 128 become black.
    QImage scratch(boxW, boxH, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    ForEachSectorInUse(m, [&](int col, int row) {
        const std::string& name = m.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name;
        if (name.empty())
            return;
        // Source mode really clears the scratch image to transparent, so no pixels of the previous
        // name carry over. Text is then drawn in SourceOver mode.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(scratch.rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawSectorName(p, scratch.rect(), name);
        // Each name is placed 3 pixels right of and 8 pixels below its cell's top-left corner.
        const int left = CellLeft(col) + 3, top = CellLeft(row) + 8;
        for (int y = 0; y < boxH; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < boxW; ++x)
                if (qAlpha(line[x]) >= 128)
                    c.Plot(left + x, top + y, ColorBlack);
        }
    });
}

void DrawIcons(Canvas& c, const MapModel& m)
{
    ForEachSectorInUse(m, [&](int col, int row) {
        const IconStrip strip = SectorIcons(m, col, row);
        if (strip.Count == 0)
            return;
        // The strip is centred horizontally on SectorPitch * col + 36, with IconGap pixels between
        // icons. Its top edge lies 40 pixels below the cell row's start.
        int x = SectorPitch * col + 36 - strip.Width(MapIconSize, IconGap) / 2;
        const int y = SectorPitch * row + 40;
        for (int i = 0; i < strip.Count; ++i, x += MapIconSize + IconGap)
            for (int iy = 0; iy < MapIconSize; ++iy)
                for (int ix = 0; ix < MapIconSize; ++ix) {
                    const uint8_t color = MapIconPixel(strip.Icons[static_cast<size_t>(i)], ix, iy);
                    // Transparent pattern pixels are skipped, so the sector fill shows through
                    // around an icon's rounded corners.
                    if (color != ColorIconTransparent)
                        c.Plot(x + ix, y + iy, color);
                }
    });
}

} // namespace

// The name is passed through OneLineText, then centred, top-aligned and word-wrapped within the
// box; anything beyond the box is clipped by the painter.
void DrawSectorName(QPainter& p, const QRect& box, const std::string& name)
{
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, OneLineText(name));
}

QFont MapFont(const QString& family, int pixelSize, bool bold)
{
    // An empty family gives the default QFont. The size is set in pixels rather than points, and
    // the width is semi-condensed.
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// TColor keeps red in the low byte, green in the next and blue in bits 16..23. Example: 0x0000FF
// becomes qRgb(255, 0, 0).
QRgb ToQRgb(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TMapPalette MapPalette(const MapModel& model)
{
    TMapPalette p{};
    p[ColorBlack] = qRgb(0, 0, 0);
    // Indices 1..10 are the race colours taken from the settings, read at the same index. The
    // named indices follow, and every entry not set here stays zero.
    for (int slot = 1; slot <= 10; ++slot)
        p[static_cast<size_t>(slot)] = ToQRgb(model.Settings.RaceColors[static_cast<size_t>(slot)]);
    p[ColorPirateIcon] = qRgb(255, 153, 204);
    p[ColorCyanIcon] = qRgb(0, 255, 255);
    p[ColorOrangeIcon] = qRgb(245, 159, 90);
    p[ColorIconTransparent] = qRgb(128, 128, 128);
    p[ColorWhite] = qRgb(255, 255, 255);
    return p;
}

QImage MapPicture::ToImage() const
{
    QImage image(MapPictureWidth, MapPictureHeight, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(Palette.begin(), Palette.end()));
    // The buffer is copied row by row because QImage pads scan lines to 4-byte boundaries; a
    // single block copy would shift the rows whenever the width is not a multiple of 4.
    for (int y = 0; y < MapPictureHeight; ++y)
        std::copy_n(Pixels.data() + static_cast<size_t>(y) * MapPictureWidth, MapPictureWidth, image.scanLine(y));
    return image;
}

// A gate opens a side only when its target is the neighbouring cell on that side. Example: a North
// gate in (3, 5) counts only when its target is (3, 4). Any other kind or target gives false.
bool GateOpensSide(const TGateRec& gate, int col, int row)
{
    switch (gate.GateKind) {
    case GateNorth: return gate.TargetX == col && gate.TargetY == row - 1;
    case GateSouth: return gate.TargetX == col && gate.TargetY == row + 1;
    case GateWest: return gate.TargetX == col - 1 && gate.TargetY == row;
    case GateEast: return gate.TargetX == col + 1 && gate.TargetY == row;
    default: return false;
    }
}

std::vector<QRect> SectorOpenings(const MapModel& model, int col, int row, const QRect& cell, int depthX, int depthY)
{
    std::vector<QRect> openings;
    if (!MapModel::InTable(col, row))
        return openings;
    const int x = cell.x(), y = cell.y(), w = cell.width(), h = cell.height();
    const auto& gates = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Gates;
    // The stored gate count is clamped to MaxGates before it is used to index the gate array.
    for (int i = 0; i < std::min<int>(SectorAt(model, col, row).GateCount, MaxGates); ++i) {
        const TGateRec& g = gates[static_cast<size_t>(i)];
        if (!GateOpensSide(g, col, row))
            continue;
        switch (g.GateKind) {
        // Each opening covers the middle third of its side. Example: a 60-pixel cell gets a north
        // opening from x + 20, 20 pixels wide and depthY deep.
        case GateNorth: openings.emplace_back(x + w / 3, y, w / 3, depthY); break;
        case GateSouth: openings.emplace_back(x + w / 3, y + h - depthY, w / 3, depthY); break;
        case GateWest: openings.emplace_back(x, y + h / 3, depthX, h / 3); break;
        case GateEast: openings.emplace_back(x + w - depthX, y + h / 3, depthX, h / 3); break;
        default: break;
        }
    }
    return openings;
}

bool IsShipyardIconType(int stationType) { return InList(ShipyardIconTypes, stationType); }

IconStrip SectorIcons(const MapModel& model, int col, int row)
{
    IconStrip strip;
    if (!MapModel::InTable(col, row))
        return strip;
    bool shipyard = false, dock = false, pirate = false, s261 = false;
    const TSectorRec& s = SectorAt(model, col, row);
    const auto& stations = model.ObjectTable[static_cast<size_t>(col)][static_cast<size_t>(row)].Stations;
    // The station count is clamped to MaxStations in the same way.
    for (int i = 0; i < std::min<int>(s.StationCount, MaxStations); ++i) {
        const int type = stations[static_cast<size_t>(i)].StationType;
        shipyard = shipyard || IsShipyardIconType(type);
        dock = dock || IsEquipmentDockType(type);
        pirate = pirate || IsPirateBaseType(type);
        s261 = s261 || type == Station261;
    }
    // Each icon appears at most once, however many matching stations the sector holds, and always
    // in this order; a strip therefore holds at most four icons.
    const std::pair<bool, MapIcon> order[] = {{shipyard, MapIcon::Shipyard},
                                              {dock, MapIcon::Dock},
                                              {pirate, MapIcon::PirateBase},
                                              {s261, MapIcon::Station261}};
    for (const auto& [on, icon] : order)
        if (on)
            strip.Icons[static_cast<size_t>(strip.Count++)] = icon;
    return strip;
}

uint8_t MapIconPixel(MapIcon icon, int x, int y)
{
    // Coordinates outside the square read as transparent.
    if (x < 0 || x >= MapIconSize || y < 0 || y >= MapIconSize)
        return ColorIconTransparent;
    return PatternColor(IconPatterns[static_cast<size_t>(icon)][static_cast<size_t>(y)][static_cast<size_t>(x)]);
}

QImage MapIconImage(MapIcon icon, const TMapPalette& palette)
{
    QImage image(MapIconSize, MapIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < MapIconSize; ++y)
        for (int x = 0; x < MapIconSize; ++x) {
            const uint8_t color = MapIconPixel(icon, x, y);
            // Transparent pixels become fully transparent; every other pixel takes its palette
            // colour as it stands.
            image.setPixel(x, y, color == ColorIconTransparent ? qRgba(0, 0, 0, 0) : palette[color]);
        }
    return image;
}

MapPicture DrawMap(const MapModel& model, bool drawLinks, const QString& fontFamily)
{
    MapPicture pic;
    pic.Palette = MapPalette(model);
    // Every pixel starts as ColorWhite, which remains the background wherever no sector is drawn.
    pic.Pixels.assign(static_cast<size_t>(MapPictureWidth) * MapPictureHeight, ColorWhite);
    Canvas c(pic.Pixels);
    // Each pass covers the whole map before the next, so the openings lie above every
    // neighbour's frame and the names and icons above the links.
    ForEachSectorInUse(model, [&](int col, int row) {
        DrawSquare(c, CellLeft(col), CellLeft(row), static_cast<uint8_t>(RaceColorSlot(SectorAt(model, col, row).Race)));
    });
    ForEachSectorInUse(model, [&](int col, int row) {
        DrawOpenings(c, model, col, row, static_cast<uint8_t>(RaceColorSlot(SectorAt(model, col, row).Race)));
    });
    if (drawLinks)
        DrawLinks(c, model);
    DrawNames(c, model, fontFamily);
    DrawIcons(c, model);
    return pic;
}

std::string EncodeMapPicture(const MapPicture& picture, std::string& error)
{
    std::array<uint32_t, 16> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = picture.Palette[i] & 0xFFFFFFu;
    GifImage gif;
    gif.Width = MapPictureWidth;
    gif.Height = MapPictureHeight;
    gif.Pixels = picture.Pixels;
    gif.Palette = palette;
    gif.Comment = MapPictureComment;
    std::string bytes;
    // When encoding fails, the result is empty and the reason is left in error.
    if (!EncodeGif(gif, bytes, error))
        return {};
    return bytes;
}

QString SaveMapPicture(const MapModel& model, bool drawLinks, const QString& fontFamily, const QString& path)
{
    std::string error;
    const std::string bytes = EncodeMapPicture(DrawMap(model, drawLinks, fontFamily), error);
    // An empty result means the encoding failed, so the encoder's error text is returned and
    // nothing is written to disk.
    if (bytes.empty())
        return QString::fromStdString(error);
    // Otherwise the function returns whatever WriteFileAtomically reports for the path.
    return WriteFileAtomically(path, bytes);
}

} // namespace zv
