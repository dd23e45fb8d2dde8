/*
 * Computes what the sector view paints, hits and describes from a SectorWorkspace and the
 * MapModel. Private templates walk the work arrays of the kinds the current mode shows, suns and
 * planets in system-objects mode and the five other kinds otherwise. Overloaded IconOf and
 * KindText choose per-kind icons and texts, so DrawList, HitTest and DescribeObjectNamed can each
 * pass one generic lambda through ws.Visit or the walkers. Descriptions are NamedText values that
 * record where the name sits so a narrow panel can shorten it; language texts come from
 * LoadSectorEditorTexts with their separators already attached.
 */
#include "editor/sector/sector_objects.h"

#include "editor/core/format_text.h"
#include "editor/core/language.h"
#include "editor/core/one_line_text.h"
#include "editor/core/random.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_trim.h"
#include "editor/core/type_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zv {
namespace {

constexpr int SpecialShipType = 65;
constexpr int FirstSpecialObjectType = 66;
constexpr int LastSpecialObjectType = 67;
// Race code 14 takes its name from element 10 of RaceNames (see RaceNameOf).
constexpr int UnknownRaceCode = 14;
constexpr int UnknownRaceElement = 10;

// Walks the used slots of an array, calling f(code, entry).
template <typename Array, typename F>
void ForEachUsed(const Array& entries, ObjectKind kind, F&& f)
{
    // Free slots are skipped but keep their index, so each code still names its slot.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Used != 0)
            f(ObjectCodeOf({kind, static_cast<int>(i)}), entries[i]);
}

// Calls f(kind, array) for every kind the view shows, in painting order.
template <typename F>
void ForEachShownKind(const SectorWorkspace& ws, bool sysObjMode, F&& f)
{
    // Kinds called earlier are painted first and end up underneath later ones.
    if (sysObjMode) {
        f(ObjectKind::Sun, ws.WorkSuns);
        f(ObjectKind::Planet, ws.WorkPlanets);
        return;
    }
    f(ObjectKind::Dust, ws.WorkDust);
    f(ObjectKind::Gate, ws.WorkGates);
    f(ObjectKind::Station, ws.WorkStations);
    f(ObjectKind::Ship, ws.WorkShips);
    f(ObjectKind::Asteroid, ws.WorkAsteroids);
}

int IconOf(const TWorkGate& g) { return GateIcon(g); }
int IconOf(const TWorkSun&) { return IconSun; }
int IconOf(const TWorkPlanet&) { return IconPlanet; }
int IconOf(const TWorkDust&) { return IconDust; }
int IconOf(const TWorkAsteroid&) { return IconAsteroid; }
int IconOf(const TWorkStation& s) { return StationTypeIcon(s.StationType); }
int IconOf(const TWorkShip& s)
{
    // Type 65 is checked before the 66..67 range; any other type takes the Icon of its table
    // entry.
    if (s.ShipType == SpecialShipType)
        return IconSpecialShip;
    if (s.ShipType >= FirstSpecialObjectType && s.ShipType <= LastSpecialObjectType)
        return IconSpecialObject;
    return ShipTypeIcon(s.ShipType);
}

QString Text8(const std::string& cp1251)
{
    return Cp1251ToQString(cp1251);
}


// A kind text whose name is all of it but the "; " that ends it.
NamedText WholeName(const QString& text)
{
    // The name span is the whole text, leaving out the closing "; ".
    return {text + QStringLiteral("; "), 0, text.size()};
}

// A station's or ship's custom name, else its type name and wreck mark, then its race.
// The wreck mark is no part of the name: a long type name gives way, the mark stays.
template <typename Work>
NamedText NamedObjectText(const MapModel& model, const SectorEditorTexts& texts, const Work& e,
                          const std::vector<std::string>& typeNames, int type)
{
    // A positive NameId selects the custom name; otherwise the type name through NameAt.
    const QString name =
        e.NameId > 0 ? OneLineText(CustomNameOf(model, e.NameId)) : OneLineText(NameAt(typeNames, type));
    NamedText n{name, 0, name.size()};
    // The wreck mark is appended after the name span, so NameLength leaves it out: name, " " plus
    // the Debris text, "; ", then race and "; ".
    if (e.NameId <= 0 && e.Debris != 0)
        n.Text += texts.Debris;
    n.Text += QStringLiteral("; ");
    if (e.Race > 0)
        n.Text += RaceNameOf(model, e.Race) + QStringLiteral("; ");
    return n;
}

NamedText KindText(const MapModel& model, const SectorEditorTexts& texts, const TWorkGate& g)
{
    if (g.GateKind == GateBroken)
        return WholeName(texts.BrokenGate);
    // A target off the grid names no sector.
    QString name;
    // For a target off the grid the name stays empty, and GateTargetText then drops the blank that
    // would have set it apart.
    if (MapModel::InTable(g.TargetX, g.TargetY)) {
        name = ShownSectorName(model, g.TargetX, g.TargetY);
        if (name.isEmpty())
            name = texts.Untitled;
    }
    NamedText n = GateTargetText(texts.GateIn, name, g.TargetX, g.TargetY);
    n.Text += QStringLiteral("; ");
    return n;
}
NamedText KindText(const MapModel&, const SectorEditorTexts& texts, const TWorkSun& s)
{
    return WholeName(texts.StarType + QString::number(s.SunType));
}
NamedText KindText(const MapModel&, const SectorEditorTexts& texts, const TWorkPlanet& p)
{
    return WholeName(texts.PlanetType + QString::number(p.PlanetType));
}
NamedText KindText(const MapModel&, const SectorEditorTexts& texts, const TWorkDust& d)
{
    return WholeName(texts.DustType + QString::number(d.DustType));
}
NamedText KindText(const MapModel&, const SectorEditorTexts& texts, const TWorkAsteroid& a)
{
    const QString* ore[] = {&texts.AstOre, &texts.AstSil, &texts.AstSar};
    QString t = texts.Aster;
    // Ore values 0, 1 and 2 add their bracketed ore text; an Ore of 3 or more adds none.
    if (a.Ore < 3)
        t += *ore[a.Ore];
    return WholeName(t + texts.ResHint + QString::number(a.Yield));
}
NamedText KindText(const MapModel& model, const SectorEditorTexts& texts, const TWorkStation& s)
{
    return NamedObjectText(model, texts, s, model.Names.StationTypeNames, s.StationType);
}
NamedText KindText(const MapModel& model, const SectorEditorTexts& texts, const TWorkShip& s)
{
    return NamedObjectText(model, texts, s, model.Names.ShipTypeNames, s.ShipType);
}

} // namespace

int StationTypeIcon(int code)
{
    if (code < 0 || code >= StationTypeCount)
        return 0;
    return StationTypeTable[static_cast<size_t>(code)].Icon;
}

int ShipTypeIcon(int code)
{
    if (code < 0 || code >= ShipTypeCount)
        return 0;
    return ShipTypeTable[static_cast<size_t>(code)].Icon;
}

int GateIcon(const TGateRec& gate)
{
    // An id above 3 overrides the kind and always gives the jump gate icon.
    if (gate.GateId > 3)
        return IconJumpGate;
    switch (gate.GateKind) {
    case GateNorth:
    case GateSouth:
    case GateWest:
    // Takes the four side kinds to be consecutive, in the same order as icons 54..57.
    case GateEast: return IconGateNorth + (gate.GateKind - GateNorth);
    case GateBroken: return IconBrokenGate;
    case GateJump: return IconJumpGate;
    default: return 0;
    }
}

int ObjectIcon(const SectorWorkspace& ws, ObjectRef ref)
{
    return ws.Visit(ref, [](const auto& e) { return IconOf(e); });
}

bool KindShown(ObjectKind kind, bool sysObjMode)
{
    const bool sys = kind == ObjectKind::Sun || kind == ObjectKind::Planet;
    return sys == sysObjMode;
}

std::vector<DrawItem> DrawList(const SectorWorkspace& ws)
{
    std::vector<DrawItem> items;
    // Selects which of the entry's two boxes RectInView returns.
    const bool front = ws.State.FrontView;
    ForEachShownKind(ws, ws.State.SysObjMode, [&](ObjectKind kind, const auto& entries) {
        ForEachUsed(entries, kind, [&](int code, const auto& e) {
            items.push_back({code, RectInView(e, front), IconOf(e)});
        });
    });
    return items;
}

int HitTest(const SectorWorkspace& ws, int32_t x, int32_t y)
{
    const SectorEditorState& st = ws.State;
    int found = NoObject;
    // Returns on the first hit within one category, but a later category overwrites found, so the
    // last category with a hit wins: a point over both a gate and dust gives the dust.
    auto tryKind = [&](ObjectKind kind, const auto& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Used != 0 && HitBox(RectInView(entries[i], st.FrontView), st.Zoom).Contains(x, y)) {
                found = ObjectCodeOf({kind, static_cast<int>(i)});
                return;
            }
    };
    if (st.SysObjMode) {
        tryKind(ObjectKind::Planet, ws.WorkPlanets);
        tryKind(ObjectKind::Sun, ws.WorkSuns);
    } else {
        tryKind(ObjectKind::Gate, ws.WorkGates);
        tryKind(ObjectKind::Station, ws.WorkStations);
        tryKind(ObjectKind::Ship, ws.WorkShips);
        tryKind(ObjectKind::Asteroid, ws.WorkAsteroids);
        tryKind(ObjectKind::Dust, ws.WorkDust);
    }
    return found;
}

SectorEditorTexts LoadSectorEditorTexts(const Language& lang)
{
    auto get = [&lang](const char* key) { return lang.GetLangText(QString::fromLatin1(key)); };
    SectorEditorTexts t;
    t.FScale = get("FScale");
    // The trailing blank separates the label from the type number appended in KindText.
    t.StarType = get("StarType") + QLatin1Char(' ');
    t.PlanetType = get("PlanetType") + QLatin1Char(' ');
    t.DustType = get("DustType") + QLatin1Char(' ');
    t.BrokenGate = get("BrokenGate");
    t.GateIn = get("GateIn");
    t.Debris = QLatin1Char(' ') + get("Debris");
    t.AstOre = get("AstOre") + QLatin1Char(')');
    t.AstSil = get("AstSil") + QLatin1Char(')');
    t.AstSar = get("AstSar") + QLatin1Char(')');
    t.Aster = get("Aster");
    t.ResHint = get("ResHint") + QLatin1Char(' ');
    t.FmtCoord = get("FmtCoord");
    // Keys Mode1 to Mode5, filled through arg(i + 1).
    for (int i = 0; i < 5; ++i)
        t.Mode[i] = lang.GetLangText(QStringLiteral("Mode%1").arg(i + 1));
    t.DelObjects = get("DelObjects");
    t.CaptionFmt = get("CaptionFmt");
    // Read from section "Additional" through lang.Text, unlike the keys above, which come through
    // GetLangText.
    t.Untitled = lang.Text(QStringLiteral("Additional"), QStringLiteral("Untitled"));
    return t;
}

QString RaceNameOf(const MapModel& model, int race)
{
    const int element = race == UnknownRaceCode ? UnknownRaceElement : race;
    // Rejects 0, negative codes and any element past the end of RaceNames, giving an empty name.
    if (element < 1 || element >= static_cast<int>(model.RaceNames.size()))
        return {};
    return Text8(model.RaceNames[static_cast<size_t>(element)]);
}

QString ShownSectorName(const MapModel& model, int col, int row)
{
    if (!MapModel::InTable(col, row))
        return {};
    return OneLineText(model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name);
}

std::string CustomNameOf(const MapModel& model, int32_t id)
{
    const std::string key = std::to_string(id);
    for (const std::string& line : model.CustomNames) {
        const size_t eq = line.find('=');
        // Both sides are trimmed, so a line " 12 = Name " matches id 12 and yields "Name"; the
        // first matching line returns.
        if (eq != std::string::npos && TrimBlanks(std::string_view(line).substr(0, eq)) == key)
            return std::string(TrimBlanks(std::string_view(line).substr(eq + 1)));
    }
    return {};
}

NamedText GateTargetText(const QString& format, const QString& name, int col, int row)
{
    // The text as shown; NameFrom and NameLength stay 0 until the name's place is found.
    NamedText n{FormatText(format, {name, col, row})};
    // Filled once more with a mark no language text holds, to learn where the name
    // went, whatever the language puts around it.
    const QChar mark(0xFDD0);
    // Col and row are filled the same way in both texts, so the mark's index is the name's index
    // in the real text.
    const qsizetype at = FormatText(format, {QString(mark), col, row}).indexOf(mark);
    // A format that omits the name, or shows it altered, leaves an empty span at position 0.
    if (at < 0 || n.Text.mid(at, name.size()) != name)
        return n; // the format shows no name, or not as given
    if (!name.isEmpty()) {
        n.NameFrom = at;
        n.NameLength = name.size();
        return n;
    }
    const QChar blank(QLatin1Char(' '));
    const bool blankBefore = at > 0 && n.Text.at(at - 1) == blank;
    const bool blankAfter = at < n.Text.size() && n.Text.at(at) == blank;
    // With an empty name, a format "Gate to %s [%d, %d]" gives "Gate to  [3, 4]" with at = 8; both
    // blanks surround it, so index 8 goes and "Gate to [3, 4]" remains.
    if (blankAfter && (blankBefore || at == 0))
        n.Text.remove(at, 1);
    else if (blankBefore && at == n.Text.size())
        n.Text.remove(at - 1, 1);
    // Keeps the empty span inside the text after a blank at its end was removed.
    n.NameFrom = std::min(at, n.Text.size());
    return n;
}

NamedText DescribeObjectNamed(const SectorWorkspace& ws, const MapModel& model, const SectorEditorTexts& texts,
                              int code)
{
    // UsedObject gives nothing for -1, a code outside its table or a free slot.
    const std::optional<ObjectRef> ref = ws.UsedObject(code);
    if (!ref)
        return {};
    return ws.Visit(*ref, [&](const auto& e) {
        NamedText n = KindText(model, texts, e);
        // The coordinates follow the kind text, which already ends in "; ".
        n.Text += FormatText(texts.FmtCoord, {UnitsToKm(e.X), UnitsToKm(e.Y), UnitsToKm(e.Z)});
        return n;
    });
}

QString DescribeObject(const SectorWorkspace& ws, const MapModel& model, const SectorEditorTexts& texts, int code)
{
    return DescribeObjectNamed(ws, model, texts, code).Text;
}

CoordinateTexts CoordinatesOf(const ViewUnits& units, bool frontView)
{
    CoordinateTexts t;
    t.Panel[0] = FormatText(QStringLiteral("X=%.3f"), {UnitsToKm(units.Across)});
    // The up axis is labelled Y in the front view and Z in the top view and fills panel 1 or 2;
    // the other panel stays empty.
    const QString up = FormatText(frontView ? QStringLiteral("Y=%.3f") : QStringLiteral("Z=%.3f"), {UnitsToKm(units.Up)});
    t.Panel[frontView ? 1 : 2] = up;
    return t;
}

QString SectorCaption(const MapModel& model, const SectorEditorTexts& texts, int col, int row)
{
    QString name;
    if (MapModel::InTable(col, row))
        name = OneLineText(model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)].Name);
    if (name.isEmpty())
        name = texts.Untitled;
    return FormatText(texts.CaptionFmt, {name, col, row});
}

double RandomObjectHeight()
{
    // Uniform() is scaled by 32 and shifted by 16, giving the symmetric range the header states.
    return Random::Uniform() * 32 - 16;
}

double RandomSystemHeight()
{
    // Scaled by 2000 and shifted by 700, so the range is lopsided: from -700 up to 1300.
    return Random::Uniform() * 2000 - 700;
}

double DistanceKm(int32_t xa, int32_t ya, int32_t za, int32_t xb, int32_t yb, int32_t zb)
{
    // Differences in 64 bits: xa = 2,000,000,000 and xb = -2,000,000,000 differ by 4e9, which
    // int32 could not hold.
    const double dx = static_cast<double>(int64_t{xa} - xb);
    const double dy = static_cast<double>(int64_t{ya} - yb);
    const double dz = static_cast<double>(int64_t{za} - zb);
    // 2,000,000 units apart give 2,000,000 / 2000 * 9 / 1000 = 9 km.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / 2000 * 9 / 1000;
}

} // namespace zv
