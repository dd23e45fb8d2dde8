// What the sector view shows and says about its objects: the icon of each object, the
// objects of the current view in painting order, hit testing with the category
// priority, the status-bar description of an object, and the distance the spacing
// rules measure. Functions of the workspace and the map model; GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_workspace.h"

#include <QString>

#include <vector>

namespace zv {

class Language;

// Cells of the 76-cell icon strip that the code names; stations and ships take the
// Icon field of their type entry.
constexpr int IconCount = 76;
constexpr int IconAsteroid = 37;
constexpr int IconGateNorth = 54; // 54..57: north, south, west, east neighbour gates
constexpr int IconJumpGate = 58;
constexpr int IconSpecialObject = 69; // ship types 66 and 67
constexpr int IconSpecialShip = 70;   // ship type 65
constexpr int IconBrokenGate = 71;
constexpr int IconSun = 73;
constexpr int IconPlanet = 74;
constexpr int IconDust = 75;

// The Icon byte of a station type (0..262) or ship type (0..101); 0 for other codes.
int StationTypeIcon(int code);
int ShipTypeIcon(int code);
// The icon of a gate: kinds 1-4 their side, 5 broken, 6 jump, other kinds 0; a gate
// whose id (signed) is above 3 is drawn as a jump gate whatever its kind.
int GateIcon(const TGateRec& gate);
// The icon of any object of the workspace (used or not).
int ObjectIcon(const SectorWorkspace& ws, ObjectRef ref);

// One icon to paint: the object's code, its unzoomed box in the current view and its
// icon cell.
struct DrawItem {
    int Code = NoObject;
    ViewRect Rect;
    int Icon = 0;
    bool operator==(const DrawItem&) const = default;
};

// The used objects the current view shows, in painting order (later ones on top):
// system-objects mode: suns, planets; otherwise dust, gates, stations, ships,
// asteroids. Boxes of the view in ws.State.
std::vector<DrawItem> DrawList(const SectorWorkspace& ws);

// True when the current view shows objects of a kind (suns and planets exactly in
// system-objects mode).
bool KindShown(ObjectKind kind, bool sysObjMode);

// The object whose hit box (the drawn 11 x 13 icon at the state's zoom, in the
// state's view) holds the current-pixel point (x, y); -1 for none. Categories are
// tried in a fixed order, each over its used slots from 0 up; the first hit of a
// category wins within it and a later category overrides an earlier one: system
// mode planets, suns; otherwise gates, stations, ships, asteroids, dust.
int HitTest(const SectorWorkspace& ws, int32_t x, int32_t y);

// Texts of the language section "Additional" the editor keeps for its descriptions,
// its labels and its caption, stored as the editor uses them (with the added spaces,
// brackets and separators).
struct SectorEditorTexts {
    QString FScale;
    QString StarType, PlanetType, DustType; // text + " "
    QString BrokenGate, GateIn;
    QString Debris;                          // " " + text
    QString AstOre, AstSil, AstSar;          // text + ")"
    QString Aster;
    QString ResHint;                         // text + " "
    QString FmtCoord;
    QString Mode[5];                         // Mode1 .. Mode5
    QString DelObjects;
    QString CaptionFmt;
    QString Untitled;                        // "Untitled": the name of a sector without one
};
SectorEditorTexts LoadSectorEditorTexts(const Language& lang);

// The name of a race code: codes 1..9 their own, 14 that of element 10; empty for
// 0 and every other code.
QString RaceNameOf(const MapModel& model, int race);
// The name of a sector as one-line texts show it (OneLineText); empty when it has
// none or the cell lies outside the table.
QString ShownSectorName(const MapModel& model, int col, int row);

// The value of key `id` (decimal) in the custom names ("id=text" lines, first key
// wins); empty when there is none.
std::string CustomNameOf(const MapModel& model, int32_t id);

// A text and the name it carries: the part a narrow panel shortens first, so that
// what follows the name (a target cell, an owner, the position) stays in sight.
struct NamedText {
    QString Text;
    qsizetype NameFrom = 0;
    qsizetype NameLength = 0;
};

// A gate's target text: the "GateIn" format filled with the target sector's name,
// column and row. An empty name takes the blank that would have set it apart along,
// so no double blank is left.
NamedText GateTargetText(const QString& format, const QString& name, int col, int row);

// The status-bar description of a used object; empty for -1, a code outside its
// table or a free slot. Type names, race names, custom names and target sector names
// come through bounds-checked look-ups: a code outside its table gives an empty part.
// Its name is a station's or ship's type or custom name, a gate's target sector name,
// else the kind text before the first "; ".
NamedText DescribeObjectNamed(const SectorWorkspace& ws, const MapModel& model, const SectorEditorTexts& texts,
                              int code);
QString DescribeObject(const SectorWorkspace& ws, const MapModel& model, const SectorEditorTexts& texts, int code);

// Status-bar coordinate texts of the point under the mouse ("X=%.3f" ...): panel 0
// always, panel 1 in the front view, panel 2 in the top view (the other empty).
struct CoordinateTexts {
    QString Panel[3];
};
CoordinateTexts CoordinatesOf(const ViewUnits& units, bool frontView);

// The window caption: FormatText(CaptionFmt, [name, col, row]) with the cell's name
// or the untitled text.
QString SectorCaption(const MapModel& model, const SectorEditorTexts& texts, int col, int row);

// Random heights in kilometres for the hidden axis of a new object, from the
// program's generator: an object's uniform in [-16, 16), a sun's or planet's in
// [-700, 1300).
double RandomObjectHeight();
double RandomSystemHeight();

// Distance in kilometres as the spacing rules count it: 2,000,000 / 9 game units to
// the kilometre. Differences in 64 bits (far-apart positions do not wrap).
double DistanceKm(int32_t xa, int32_t ya, int32_t za, int32_t xb, int32_t yb, int32_t zb);

} // namespace zv
