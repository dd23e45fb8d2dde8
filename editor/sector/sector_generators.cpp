/*
 * Places generated asteroids and wizard stations into free working slots, each at a drawn position
 * that keeps a minimum distance to the gates, stations, ships and asteroids already there. Both
 * generators clear a slot found by FindFreeSlot, mark it used and set its fixed properties. They
 * then hand a position-drawing lambda to PlaceEntry, which retries until SpacingKept passes or the
 * stop hook says stop. The draws come from the handed-in RandomSource in a fixed order, so a
 * scripted source sees the same requests on every run.
 */
#include "editor/sector/sector_generators.h"

#include "editor/core/map_routines.h"
#include "editor/core/random.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zv {

namespace {

class ProgramRandomSource : public RandomSource {
public:
    int Below(int n) override { return Random::Below(n); }
};

int32_t Held(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

template <typename Array>
bool Clear(const Array& entries, int32_t x, int32_t y, int32_t z, double minKm, ObjectKind kind, ObjectRef self)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // Unused slots and the object being placed are skipped, so an entry never blocks itself.
        if (e.Used == 0 || (self.Kind == kind && self.Slot == static_cast<int>(i)))
            continue;
        if (minKm > DistanceKm(x, y, z, e.X, e.Y, e.Z))
            return false;
    }
    return true;
}

// One object's search for a place in its slot `self` (already used, so the other
// objects see it): draws positions until one keeps the spacing, asking after every
// 10000 failures. A stop frees the slot; a place sets the boxes and is reported.
template <typename Entry, typename Draw>
bool PlaceEntry(const SectorWorkspace& ws, Entry& e, ObjectRef self, double minKm, Draw draw,
                GeneratorResult& result, const GeneratorHooks& hooks)
{
    int64_t failed = 0;
    for (;;) {
        ++result.Tries;
        const auto [x, y, z] = draw();
        if (SpacingKept(ws, x, y, z, minKm, self)) {
            e.X = x;
            e.Y = y;
            e.Z = z;
            break;
        }
        // With no stop hook set, the search never ends by itself. With a hook, it is asked at
        // failures 10000, 20000 and so on, and a true answer frees the slot the caller had marked
        // used.
        if (++failed % TriesBeforeQuestion == 0 && hooks.StopAfterFailedTries && hooks.StopAfterFailedTries()) {
            e.Used = 0;
            result.Stopped = true;
            return false;
        }
    }
    SetViewRects(e, UnitsPerPixel);
    ++result.Placed;
    if (hooks.Progress)
        hooks.Progress(result.Placed);
    return true;
}

// The view's unzoomed pixel column or row as game units from the centre.
int32_t AcrossUnits(int64_t column) { return Held((column - ViewCentre) * UnitsPerPixel); }
// Rows grow downward, so the sign flips: row 1240 gives (1250 - 1240) x 45000 = 450000 units.
int32_t UpUnits(int64_t row) { return Held((ViewCentre - row) * UnitsPerPixel); }

// A range of pixels [first, first + span - 1]; span 0 or 1 gives first.
int64_t DrawPixel(RandomSource& rnd, int64_t first, int64_t span)
{
    // Span 0 and span 1 both give first, since Below(0) and Below(1) yield 0; span 3 gives first
    // to first + 2.
    return first + rnd.Below(static_cast<int>(std::clamp<int64_t>(span, 0, MaxRandomRange)));
}

// NaN would pass through std::clamp unchanged, so it is mapped to 0 first.
double HeldKm(double km, double lo, double hi) { return std::isnan(km) ? 0 : std::clamp(km, lo, hi); }

} // namespace

RandomSource& ProgramRandom()
{
    // A function-local static: one instance is built on the first call and kept for the program's
    // lifetime.
    static ProgramRandomSource source;
    return source;
}

bool SpacingKept(const SectorWorkspace& ws, int32_t x, int32_t y, int32_t z, double minKm, ObjectRef self)
{
    return Clear(ws.WorkGates, x, y, z, minKm, ObjectKind::Gate, self) &&
           Clear(ws.WorkStations, x, y, z, minKm, ObjectKind::Station, self) &&
           Clear(ws.WorkShips, x, y, z, minKm, ObjectKind::Ship, self) &&
           Clear(ws.WorkAsteroids, x, y, z, minKm, ObjectKind::Asteroid, self);
}

int FillableSlots(const SectorWorkspace& ws, ObjectKind kind)
{
    const int capacity = SectorWorkspace::Capacity(kind);
    int used = 0;
    for (int i = 0; i < capacity; ++i)
        used += ws.IsUsed({kind, i}) ? 1 : 0;
    // The count is capped by MaxUsedEntries as well as by the array; the max keeps it at 0 when
    // more slots are used than that cap.
    return std::max(0, std::min(capacity, MaxUsedEntries) - used);
}

int32_t DrawBetween(RandomSource& rnd, int32_t a, int32_t b)
{
    const int64_t lo = std::min(a, b);
    const int64_t width = int64_t{std::max(a, b)} - lo;
    // No draw is taken here, so a scripted source receives one request fewer.
    if (width == 0)
        return a;
    // Example: a = 10, b = -5 gives lo = -5 and width 15; a draw of 37 gives 37 % 16 = 5, so the
    // result is 0. The result never exceeds max(a, b), so the cast back fits.
    return static_cast<int32_t>(lo + rnd.Below(MaxRandomRange) % (width + 1));
}

std::pair<double, double> BandSizeKm(const ViewRect& band, int zoom)
{
    const ViewRect b = band.Normalized();
    // Example: a band 100 pixels wide at zoom 2 is 100 / 10 = 10 km; a zoom below 1 counts as 1.
    const double scale = 5.0 * std::max(zoom, 1);
    return {b.Width() / scale, b.Height() / scale};
}

GeneratorResult GenerateAsteroidField(SectorWorkspace& ws, MapModel& model, const AstFieldParams& p,
                                      RandomSource& rnd, const GeneratorHooks& hooks)
{
    GeneratorResult result;
    const ViewRect band = p.Band.Normalized();
    const int zoom = std::max(p.Zoom, 1);
    // Truncating division turns the band back into unzoomed pixels. Width and height are spans for
    // DrawPixel, which never reaches the right or bottom edge itself.
    const int64_t left = band.Left / zoom, top = band.Top / zoom;
    const int64_t width = band.Right / zoom - left, height = band.Bottom / zoom - top;
    // The height range in view rows (five to the kilometre), higher first.
    const int64_t rowA = ViewCentre - static_cast<int64_t>(std::trunc(HeldKm(p.HeightTo, -127, 128) * 5));
    // With the defaults of -8 and 8 km, rowA = 1250 - 40 = 1210 and rowB = 1290, so highRow is
    // 1210 and rows is 81, and both ends can be drawn.
    const int64_t rowB = ViewCentre - static_cast<int64_t>(std::trunc(HeldKm(p.HeightFrom, -127, 128) * 5));
    const int64_t highRow = std::min(rowA, rowB), rows = std::max(rowA, rowB) - highRow + 1;
    const int ore1 = std::clamp(p.Ore1, 1, 255), ore2 = std::clamp(p.Ore2, 1, 255);
    const int yieldLo = std::min(ore1, ore2), yieldHi = std::max(ore1, ore2);
    const double minKm = HeldKm(p.XDist, 1, 255);

    for (int n = 0; n < p.Num; ++n) {
        const int slot = FindFreeSlot(ws, static_cast<int>(ObjectKind::Asteroid));
        if (slot < 0)
            break;
        const ObjectRef self{ObjectKind::Asteroid, slot};
        TWorkAsteroid& a = ws.WorkAsteroids[static_cast<size_t>(slot)];
        a = {};
        // The slot is marked used before placing, so FindFreeSlot on the next pass does not hand
        // it out again; PlaceEntry frees it on a stop.
        a.Used = 1;
        a.Ore = static_cast<uint8_t>(rnd.Below(p.UseSar ? 3 : 2));
        a.Yield = static_cast<uint8_t>(yieldLo + rnd.Below(yieldHi - yieldLo + 1));
        a.AsteroidType = static_cast<uint8_t>(rnd.Below(MaxRandomRange) % 10);

        const auto draw = [&] {
            const int32_t across = AcrossUnits(DrawPixel(rnd, left, width));
            const int32_t up = UpUnits(DrawPixel(rnd, top, height));
            const int32_t depth = UpUnits(DrawPixel(rnd, highRow, rows));
            // The three pixels are drawn in this order on every try. The front view puts the
            // band's up on Y and the height on Z; the top view does the reverse.
            return std::array<int32_t, 3>{across, p.FrontView ? up : depth, p.FrontView ? depth : up};
        };
        // A stop ends the whole field, not just this asteroid.
        if (!PlaceEntry(ws, a, self, minKm, draw, result, hooks))
            break;
    }
    if (result.Placed > 0)
        model.MapSaved = false;
    return result;
}

std::pair<int, int> WizardChoice::RaceTypeRange(int race)
{
    static constexpr std::pair<int, int> ranges[] = {{0, 51}, {52, 101}, {102, 151}, {152, 202}, {203, 253}};
    // Outside 1 to 5, the empty range {0, -1} makes Add refuse every index of 0 or more.
    if (race < 1 || race > 5)
        return {0, -1};
    return ranges[race - 1];
}

bool WizardChoice::Add(int race, int index)
{
    const auto [first, last] = RaceTypeRange(race);
    // Example: race 2 spans 52 to 101, so index 0 gives 52, index 49 gives 101 and index 50 is
    // refused.
    if (index < 0 || index > last - first)
        return false;
    AddPair(race, first + index);
    return true;
}

void WizardChoice::AddPair(int race, int stationType)
{
    pairs_.push_back({race, stationType});
    ++count_;
}

bool WizardChoice::RemoveLive(int n)
{
    if (n < 0)
        return false;
    for (WizardPair& pair : pairs_) {
        if (pair.Race <= 0)
            continue;
        if (n-- == 0) {
            pair.Race = 0;
            --count_;
            return true;
        }
    }
    return false;
}

std::vector<WizardPair> WizardChoice::Live() const
{
    std::vector<WizardPair> live;
    for (const WizardPair& pair : pairs_)
        if (pair.Race > 0)
            live.push_back(pair);
    return live;
}

std::vector<WizardPair> WizardStations(const WizardChoice& choice, bool pirateBase, bool check3, bool check4)
{
    std::vector<WizardPair> stations = choice.Live();
    if (pirateBase)
        stations.push_back({8, 259});
    if (check3)
        stations.push_back({9, 262});
    if (check4)
        stations.push_back({9, 261});
    return stations;
}

GeneratorResult PlaceWizardStations(SectorWorkspace& ws, MapModel& model, const WizardParams& p,
                                    const std::vector<WizardPair>& stations, RandomSource& rnd,
                                    const GeneratorHooks& hooks)
{
    GeneratorResult result;
    struct Range {
        int32_t A, B;
    };
    const Range boxX{KmToUnits(p.BegX), KmToUnits(p.EndX)};
    const Range boxY{KmToUnits(p.BegY), KmToUnits(p.EndY)};
    const Range boxZ{KmToUnits(p.BegZ), KmToUnits(p.EndZ)};
    const Range near{60 * UnitsPerKm, 80 * UnitsPerKm}, far{-80 * UnitsPerKm, -60 * UnitsPerKm};
    const Range pirateY{-80 * UnitsPerKm, 80 * UnitsPerKm};
    // MinDist is held to 5..64 km and shields to 0..100; without UseShields every station gets 0.
    const double minKm = std::clamp(p.MinDist, 5, 64);
    const uint8_t shields = p.UseShields ? static_cast<uint8_t>(std::clamp(p.NumShield, 0, 100)) : 0;

    for (const WizardPair& pair : stations) {
        const int slot = FindFreeSlot(ws, static_cast<int>(ObjectKind::Station));
        if (slot < 0)
            break;
        const ObjectRef self{ObjectKind::Station, slot};
        TWorkStation& s = ws.WorkStations[static_cast<size_t>(slot)];
        s = {};
        s.Used = 1;
        s.Race = static_cast<uint8_t>(pair.Race);
        s.StationType = static_cast<int16_t>(pair.StationType);
        Range rx = boxX, ry = boxY, rz = boxZ;
        if (pair.Race == 8) {
            // One draw per pirate base, made before any position try, picks the zone: 0 is +Z, 1
            // is -Z, 2 is -X, 3 is +X. The other horizontal axis keeps the box's range.
            switch (rnd.Below(MaxRandomRange) % 4) {
            case 0: rz = near; break;
            case 1: rz = far; break;
            case 2: rx = far; break;
            default: rx = near; break;
            }
            ry = pirateY;
        }
        s.Shields = shields;
        s.Alpha = 0x8000; // half a turn

        const auto draw = [&] {
            // X first, then Y, then Z.
            const int32_t x = DrawBetween(rnd, rx.A, rx.B);
            const int32_t y = DrawBetween(rnd, ry.A, ry.B);
            const int32_t z = DrawBetween(rnd, rz.A, rz.B);
            return std::array<int32_t, 3>{x, y, z};
        };
        if (!PlaceEntry(ws, s, self, minKm, draw, result, hooks))
            break;
    }
    if (result.Placed > 0)
        model.MapSaved = false;
    return result;
}

} // namespace zv
