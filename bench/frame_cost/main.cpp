// What a frame costs as the pile grows: the game booted headless on generated piles of 100, 1,000 and 10,000
// bricks (stacked in layers, one colour so that lorries fill and change without a game over), through the
// same scenes, level template maker, templates and frame loop as `brickhaul sim` (the pile is handed to the
// level template maker directly: level files are capped far below these sizes). One line per pile size:
//   bricks=N idle_us=A flight_us=B landing_us=C boot_ms=D allocs_idle=E allocs_flight=F allocs_landing=G
//   allocs_tap=H allocs_change=I
// idle: frames with nothing going on; flight: frames while one brick snaps off and flies; landing: the frame a
// brick lands in together with the frames up to the physics step in which the pile re-tests itself. Times are
// medians (microseconds) over at least 50 of each; boot is StartGame up to the level being ready, the harness's
// own readiness checks left out, each in a child process forked from the bench (the median of five, in
// milliseconds). allocs_*: the most heap allocations (replaced operator new) in one frame of
// that kind once warm (from the sixth landing on: the engine's pools fill during the first few); a tap is the
// brick's selection and the frame it happens in; a change is the frame in which a fresh lorry comes in for a
// full one.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "../removability_vs_bullet/AllocationCounter.h"
#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/assets/PlayerCoins.h"
#include "content/levels/LevelFab.h"
#include "content/levels/LevelFile.h"
#include "content/templates/InputHandlerFab.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "game/Brick.h"
#include "game/GameInputHandler.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kIdleFrames = 60;
constexpr int kLandings = 60;
constexpr int kFrameLimit = 100000;
constexpr int kWarmLandings = 5;
constexpr int kBoots = 5;

using Clock = std::chrono::steady_clock;

struct Sample {
    double us;
    std::uint64_t allocations;
};

Sample TimedFrame() {
    AllocationCounter::Start();
    const auto t0 = Clock::now();
    engine::Runtime::Get().Frame(kFrame);
    const auto t1 = Clock::now();
    return {std::chrono::duration<double, std::micro>(t1 - t0).count(), AllocationCounter::Stop()};
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// A square pile, `layers` high, bricks 1 x 0.5 x 1 a tenth apart: only the top layer's rim is free at first,
// and each brick taken frees the ones beside or below it.
content::LevelData PileLevel(int count) {
    const int layers = count <= 100 ? 4 : 10;
    const int perLayer = (count + layers - 1) / layers;
    int side = 1;
    while (side * side < perLayer) ++side;
    content::LevelData level;
    level.file = "pile";
    level.name = "Pile";
    for (int i = 0; i < count; ++i) {
        const int layer = i / perLayer;
        const int x = (i % perLayer) % side;
        const int z = (i % perLayer) / side;
        content::LevelData::Brick brick;
        brick.id = "b" + std::to_string(i);
        brick.color = *content::ParseLevelColor("red");
        brick.size = {1.0f, 0.5f, 1.0f};
        brick.pos = {(x - side / 2) * 1.1f, 0.25f + 0.5f * layer, (z - side / 2) * 1.1f};
        level.bricks.push_back(brick);
    }
    level.lanes.push_back({{glm::vec3(-3.0f, 0.0f, -6.0f)}});
    return level;
}

Level* CurrentLevel() {
    const auto modes = engine::FindObjectsOfType<LevelMode>();
    return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
}

std::size_t LorryCount(const std::vector<LorryLane*>& lanes) {
    std::size_t n = 0;
    for (const LorryLane* lane : lanes) n += lane->sceneObject().GetComponentsInChildren<Lorry>(true).size();
    return n;
}

Brick* FreeBrick(Level& level) {
    for (const auto& b : level.PileBricks()) {
        Brick* brick = b.Get();
        if (brick && brick->Removable() && brick->collider && brick->collider->enabled() &&
            !brick->GetComponentInParent<Lorry>(true)) {
            return brick;
        }
    }
    return nullptr;
}

struct Result {
    std::vector<double> idle, flight, landing;
    std::uint64_t allocsIdle = 0, allocsFlight = 0, allocsLanding = 0, allocsTap = 0, allocsChange = 0;
    double bootMs = 0.0;
    double warmBootMs = 0.0;  // the boot this process plays on: after the pile's own boots, in a warm process
    int landings = 0, changes = 0;
};

// One boot from a fresh process state and a fresh save: StartGame up to the level being ready, in
// milliseconds, or a negative number when it never gets ready. The level template is made as the game makes
// it from a level file; the scenes build it later.
double Boot(const content::GameOptions& options, const content::LevelData& pile) {
    engine::ProcessState::Reset();
    engine::Log::SetEcho(false);
    fs::remove(*options.savePath);
    auto t0 = Clock::now();
    content::StartGame(options);
    content::GameAssets& assets = content::Assets();
    const content::LevelAssets shared{assets.gameState, content::InputHandlerFab(), assets.variables->lorry.fab,
                                      content::PlayerCoins()};
    assets.levelGenerator->levels.assign(2, content::LevelFab(pile, shared));
    double boot = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    int frames = 0;
    while (!content::GameReady()) {
        if (++frames > 3000) return -1.0;
        t0 = Clock::now();
        engine::Runtime::Get().Frame(kFrame);
        boot += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return boot;
}

// A boot in a child process that starts from this process's state and is gone after it: every sample is then
// this pile's first boot after the smaller piles, as a player's boot is the first of its process, and none
// inherits the memory or the caches of the boot before it.
double BootInChild(const content::GameOptions& options, const content::LevelData& pile) {
    int fds[2];
    if (::pipe(fds) != 0) return -1.0;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1.0;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const double ms = Boot(options, pile);
        const bool sent = ::write(fds[1], &ms, sizeof ms) == static_cast<ssize_t>(sizeof ms);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    double ms = -1.0;
    if (::read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1.0;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

bool Run(int count, const fs::path& folder, Result& r) {
    fs::create_directories(folder);
    content::GameOptions options;
    options.savePath = folder / "save.json";
    // Level 2: the first level's tutorial hand would look for the first free brick every frame until a
    // finger touches the screen, and these taps come without one.
    options.level = 2;
    const content::LevelData pile = PileLevel(count);

    // A boot is one short measurement on a shared machine: the median of a few says more. The children start
    // from no game at all (the last pile's game, and its hold on the save, are gone first); this process then
    // boots once more to play.
    engine::ProcessState::Reset();
    std::vector<double> boots;
    for (int k = 0; k < kBoots; ++k) {
        const double ms = BootInChild(options, pile);
        if (ms < 0.0) return false;
        boots.push_back(ms);
    }
    r.bootMs = Median(boots);
    r.warmBootMs = Boot(options, pile);
    if (r.warmBootMs < 0.0) return false;
    Level* level = CurrentLevel();
    if (!level) return false;
    GameInputHandler* input = level->sceneObject().GetComponentInChildren<GameInputHandler>(true);
    if (!input) return false;

    // Idle (a few frames first, for whatever the start still settles).
    for (int i = 0; i < 30; ++i) engine::Runtime::Get().Frame(kFrame);
    for (int i = 0; i < kIdleFrames; ++i) {
        const Sample s = TimedFrame();
        r.idle.push_back(s.us);
        r.allocsIdle = std::max(r.allocsIdle, s.allocations);
    }

    // Taps, one brick at a time.
    const std::vector<LorryLane*> lanes = level->sceneObject().GetComponentsInChildren<LorryLane>(true);
    std::size_t lorries = LorryCount(lanes);
    auto otherFrame = [&] {
        const Sample s = TimedFrame();
        const std::size_t now = LorryCount(lanes);
        if (now != lorries) {
            if (r.landings >= kWarmLandings) r.allocsChange = std::max(r.allocsChange, s.allocations);
            ++r.changes;
            lorries = now;
        }
    };
    int guard = 0;
    while (r.landings < kLandings) {
        if (++guard > kFrameLimit) return false;
        if (!input->InputActive()) {
            otherFrame();
            continue;
        }
        Brick* brick = FreeBrick(*level);
        if (!brick) return false;
        engine::Ref<Brick> tapped(brick);
        // The touch selection's call, as a finger on the brick makes it while input is on.
        AllocationCounter::Start();
        brick->OnSelected(nullptr);
        const std::uint64_t selectAllocations = AllocationCounter::Stop();
        const Sample tap = TimedFrame();
        const bool warm = r.landings >= kWarmLandings;
        if (warm) r.allocsTap = std::max(r.allocsTap, selectAllocations + tap.allocations);
        // Flight until it sits on a lorry.
        int flightFrames = 0;
        Sample s{};
        for (;;) {
            if (++flightFrames > 600) return false;
            s = TimedFrame();
            if (!tapped || tapped->GetComponentInParent<Lorry>(true)) break;
            r.flight.push_back(s.us);
            if (warm) r.allocsFlight = std::max(r.allocsFlight, s.allocations);
        }
        // The landing frame, then on to the physics step in which the others re-test.
        double landing = s.us;
        std::uint64_t landingAllocations = s.allocations;
        const std::uint64_t steps = engine::Runtime::Get().physicsStepCount();
        while (engine::Runtime::Get().physicsStepCount() == steps) {
            const Sample next = TimedFrame();
            landing += next.us;
            landingAllocations += next.allocations;
        }
        r.landing.push_back(landing);
        if (warm) r.allocsLanding = std::max(r.allocsLanding, landingAllocations);
        ++r.landings;
        const std::size_t now = LorryCount(lanes);
        if (now != lorries) lorries = now;  // counted in the change's own frame only
    }
    // Let the last lorry change finish, so that every change is seen.
    for (int i = 0; i < 120; ++i) otherFrame();
    return true;
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("brickhaul-frame-cost-" + std::to_string(::getpid()));
    int status = 0;
    for (const int count : {100, 1000, 10000}) {
        Result r;
        if (!Run(count, folder, r)) {
            std::fprintf(stderr, "frame_cost: the pile of %d bricks did not play through (%d landings)\n", count,
                         r.landings);
            for (const auto& line : engine::Log::Lines()) std::fprintf(stderr, "  %s\n", line.text.c_str());
            status = 1;
            continue;
        }
        std::printf("bricks=%d idle_us=%.2f flight_us=%.2f landing_us=%.2f boot_ms=%.2f allocs_idle=%llu "
                    "allocs_flight=%llu allocs_landing=%llu allocs_tap=%llu allocs_change=%llu\n",
                    count, Median(r.idle), Median(r.flight), Median(r.landing), r.bootMs,
                    static_cast<unsigned long long>(r.allocsIdle), static_cast<unsigned long long>(r.allocsFlight),
                    static_cast<unsigned long long>(r.allocsLanding), static_cast<unsigned long long>(r.allocsTap),
                    static_cast<unsigned long long>(r.allocsChange));
        std::fprintf(stderr, "  (%d landings, %d lorry changes; a boot in this process after a game: %.2f ms)\n",
                     r.landings, r.changes, r.warmBootMs);
        std::fflush(stdout);
    }
    engine::ProcessState::Reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return status;
}
