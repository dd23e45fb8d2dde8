// The sector editor's two generators as plain rules over the workspace: the asteroid
// field that fills a band drawn on the view, and the station wizard that scatters a
// chosen list of stations in a box of the sector. Both keep a minimum distance to the
// objects already there, find slots with FindFreeSlot, report each placed object and
// ask whether to stop after every 10000 failed tries for one object. The dialogs
// (forms/generator_dialogs.h) gather the parameters; the random numbers come from a
// source the caller hands in, the program's generator unless a test scripts one.
// GUI-free.
#pragma once

#include "editor/core/map_model.h"
#include "editor/sector/sector_workspace.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zv {

constexpr int MaxRandomRange = 2147483647; // the widest range one draw covers
constexpr int TriesBeforeQuestion = 10000;

// Uniform integers 0 .. n - 1 (0 for n <= 0).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Below(int n) = 0;
};
// The program's generator (editor/core/random.h).
RandomSource& ProgramRandom();

// What a generator tells its window while it runs.
struct GeneratorHooks {
    std::function<void(int placed)> Progress;   // after each placed object
    std::function<bool()> StopAfterFailedTries; // every 10000 failed tries: true stops
};

struct GeneratorResult {
    int Placed = 0;
    int64_t Tries = 0;    // positions drawn, placed or not
    bool Stopped = false; // the user stopped it at the question
};

// True when a position keeps at least minKm (equal passes) from every used gate,
// station, ship and asteroid other than `self`; dust, suns and planets never count.
bool SpacingKept(const SectorWorkspace& ws, int32_t x, int32_t y, int32_t z, double minKm, ObjectRef self);

// Slots of a kind that FindFreeSlot can still hand out.
int FillableSlots(const SectorWorkspace& ws, ObjectKind kind);

// A lower bound plus a draw within [lo, hi], both ends included, in 64 bits: one
// draw of Below(MaxRandomRange) taken modulo the width; none when lo == hi.
int32_t DrawBetween(RandomSource& rnd, int32_t a, int32_t b);

// --- asteroid field ---

struct AstFieldParams {
    ViewRect Band;            // as drawn, current view pixels, corners in any order
    int Zoom = 1;
    bool FrontView = false;   // the band is X-Y in the front view, X-Z in the top view
    double HeightFrom = -8;   // km, the axis the view does not show; either order
    double HeightTo = 8;
    int Num = 0;              // asteroids wanted
    double XDist = 6;         // minimum distance, km
    int Ore1 = 1, Ore2 = 64;  // yield range, both ends included, either order
    bool UseSar = false;      // Sarvite (ore 2) may occur
};

// Width and height of the drawn band in km as the dialog shows them (five view
// pixels to the kilometre at zoom 1).
std::pair<double, double> BandSizeKm(const ViewRect& band, int zoom);

// Per asteroid: ore, yield, model drawn once; then per try the position: across the
// band, up the band, then the height; each centre pixel within its range, both ends
// included (the band's right and bottom edges excluded, as every band of the view).
GeneratorResult GenerateAsteroidField(SectorWorkspace& ws, MapModel& model, const AstFieldParams& p,
                                      RandomSource& rnd, const GeneratorHooks& hooks);

// --- station wizard ---

struct WizardPair {
    int Race = 0; // 0: taken out of the choice
    int StationType = 0;
};

// The wizard's choice: pairs in the order chosen; a removed pair stays dead in place
// so the list lines and the live pairs keep one order.
class WizardChoice {
public:
    // The station types races 1 to 5 offer: codes first .. last of the race.
    static std::pair<int, int> RaceTypeRange(int race);
    // Adds type `index` of the race's range; false (nothing added) for a race outside
    // 1..5 or an index outside its range.
    bool Add(int race, int index);
    // Adds a pair as it stands (the pirate base and the ninth race's stations).
    void AddPair(int race, int stationType);
    // Takes the n-th live pair out; false when there is none.
    bool RemoveLive(int n);
    int Count() const { return count_; }
    std::vector<WizardPair> Live() const;

private:
    std::vector<WizardPair> pairs_;
    int count_ = 0;
};

struct WizardParams {
    double BegX = -30, EndX = 30, BegY = -16, EndY = 16, BegZ = -30, EndZ = 30; // km, either order
    bool UseShields = false;
    int NumShield = 8;     // 0 .. 100
    int MinDist = 8;       // km, 5 .. 64
};

// The choice with the pairs of the checked boxes appended: pirate base (8, 259), then
// the ninth race's 262 and 261.
std::vector<WizardPair> WizardStations(const WizardChoice& choice, bool pirateBase, bool check3, bool check4);

// Places the stations in order, each drawing X, Y, Z per try within the box (a
// pirate base: the zone it draws first, 60 to 80 km out along one of +Z, -Z, -X, +X,
// Y within 80 km). Values beyond the 32-bit coordinate range are held to it.
GeneratorResult PlaceWizardStations(SectorWorkspace& ws, MapModel& model, const WizardParams& p,
                                    const std::vector<WizardPair>& stations, RandomSource& rnd,
                                    const GeneratorHooks& hooks);

} // namespace zv
