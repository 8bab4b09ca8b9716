// tenebrix-soak: the real game played for a long time with seeded random input,
// spread over every room that can be entered, with one and with two players.
// It must not crash or throw, and what the game holds must not grow: the
// instances at a room's start are the same each time it is entered, nothing of
// a room outlives it but the persistent controllers, the pause's screenshot and
// paused sounds live only while paused, and the resident memory of a second
// pass over the rooms stays near the first's. Under the sanitizers every
// memory fault or undefined behaviour ends the run with a report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/assets_load.h"
#include "core/globals.h"
#include "platform/error.h"
#include "support/command_line.h"
#include "support/play.h"

#if defined(__SANITIZE_ADDRESS__)
#define TB_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_SOAK_ASAN 1
#endif
#endif

namespace {

struct Args {
    long steps = 200000;
    uint64_t seed = 1;
    std::vector<int> players{1, 2};
    int passes = 2;
    int max_instances = 3000;
    long max_growth_mib = 32;
};

constexpr const char* program = "tenebrix-soak";
constexpr const char* usage =
    "usage: tenebrix-soak [--steps N] [--seed N] [--players 1|2|both] [--passes N]\n"
    "                     [--max-instances N] [--max-growth-mib N]\n"
    "The N steps are shared out over every room, player count and pass, after the\n"
    "start-up's own steps; each room gets at least one.";

Args parse(int argc, char** argv) {
    Args a;
    tb::check::CommandLine cl(program, usage, argc, argv);
    while (cl.next()) {
        const std::string& opt = cl.option();
        if (opt == "--steps") a.steps = cl.number(1L);
        else if (opt == "--seed") a.seed = cl.number<uint64_t>();
        else if (opt == "--players") {
            const std::string p = cl.value();
            if (p == "1") a.players = {1};
            else if (p == "2") a.players = {2};
            else if (p == "both") a.players = {1, 2};
            else cl.fail("--players takes 1, 2 or both");
        } else if (opt == "--passes") a.passes = cl.number(1);
        else if (opt == "--max-instances") a.max_instances = cl.number(0);
        else if (opt == "--max-growth-mib") a.max_growth_mib = cl.number(0L, std::numeric_limits<long>::max() / 1024);
        else cl.unknown();
    }
    return a;
}

// The run's steps shared out over its rooms, so that they add up to what was
// asked: when they do not divide evenly, the first rooms get one more.
class StepShare {
public:
    StepShare(long steps, long rooms) : steps_(steps), rooms_(rooms) {}
    long next() { return steps_ / rooms_ + (given_++ < steps_ % rooms_ ? 1 : 0); }
    std::string describe() const {
        const long each = steps_ / rooms_;
        return steps_ % rooms_ ? std::to_string(each) + " or " + std::to_string(each + 1) : std::to_string(each);
    }

private:
    long steps_, rooms_, given_ = 0;
};

class Soak {
public:
    explicit Soak(const Args& a) : args_(a) {}

    // Plays every pass over the rooms with one player count; false when the game failed.
    bool play(int players, const std::string& config_dir, StepShare& share) {
        tb::Engine engine;
        tb::check::GameDirs dirs;
        dirs.config_dir = config_dir;
        if (std::string err = tb::check::open_game(engine, dirs, args_.seed + players); !err.empty()) {
            fail("cannot start the game: " + err);
            return false;
        }
        tb::check::RandomPlayer input(args_.seed * 7919 + players, {players, true});
        tb::World& w = engine.world();
        const tb::Assets& assets = engine.assets();
        players_ = players;
        try {
            // The start-up room is played once, as at every start; it is not entered again,
            // since entering it makes a second set of controllers.
            run(engine, input, 200 + 60);
            persistent_ = tb::check::take_census(engine).persistent;
            for (int pass = 0; pass < args_.passes; ++pass) {
                for (const auto& room : assets.rooms) {
                    if (room.number < 0 || room.number == assets.first_room) continue;
                    enter(engine, input, room.number, pass);
                    run(engine, input, share.next());
                }
                rss_[players].push_back(tb::check::status_kib("VmRSS"));
                std::printf("  %d player%s, pass %d: %ld steps so far, resident %.1f MiB, at most %d instances\n",
                            players, players == 1 ? "" : "s", pass + 1, steps_, rss_[players].back() / 1024.0,
                            max_instances_);
                std::fflush(stdout);
            }
        } catch (const tb::RunnerError& e) {
            fail(std::string("the game stopped in ") + w.room_name() + ": " + e.what());
            return false;
        }
        return failures_.empty();
    }

    // Memory of the last pass against the first, where the figure means something.
    void check_memory() {
#ifdef TB_SOAK_ASAN
        std::printf("  resident memory not compared: the sanitizers hold freed memory back\n");
#else
        for (const auto& [players, rss] : rss_) {
            if (rss.size() < 2) continue;
            const long growth = rss.back() - rss.front();
            if (growth > args_.max_growth_mib * 1024)
                fail("resident memory grew by " + std::to_string(growth / 1024) +
                     " MiB from the first pass to the last (" + std::to_string(players) + " players)");
        }
#endif
    }

    long steps() const { return steps_; }
    // What the random play got up to, to show the soak went somewhere.
    std::string summary() const {
        return std::to_string(room_changes_) + " room changes by the game, " + std::to_string(pauses_) + " pauses, " +
               std::to_string(game_overs_) + " game overs";
    }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void fail(const std::string& what) {
        if (failures_.size() < 50) failures_.push_back(what);
    }

    std::string where(const tb::World& w) const {
        return w.room_name() + " (" + std::to_string(players_) + " player" + (players_ == 1 ? "" : "s") + ", step " +
               std::to_string(steps_) + ")";
    }

    static int highest_id(const tb::World& w) {
        int id = 0;
        for (const tb::Instance* i : w.instances()) id = std::max(id, i->id);
        return id;
    }

    // Nothing of the room that ended may be alive but the persistent instances.
    void check_left_behind(const tb::World& w, int highest_before, const std::string& from) {
        for (const tb::Instance* i : w.instances())
            if (i->id <= highest_before && !i->persistent)
                fail("instance " + std::to_string(i->id) + " of " + w.objects().name(i->object_index) + " outlived " +
                     from + " into " + where(w));
    }

    // A test-only jump into a room, as the replay driver makes it.
    void enter(tb::Engine& engine, tb::check::RandomPlayer& input, int room, int pass) {
        tb::World& w = engine.world();
        tb::InputDevices& in = *engine.runtime().input;
        input.release(in);
        // Leave a pause the way a player does; a paused game would carry its pause into the room.
        for (int i = 0; i < 4 && tb::check::take_census(engine).paused; ++i) {
            in.set_key(tb::check::start_key, i % 2 == 0);
            step(engine);
        }
        in.set_key(tb::check::start_key, false);
        // A continue still counting down would take the game back to its own room.
        if (tb::o_game* g = tb::game_ctrl()) g->alarm[0] = -1;
        const std::string from = w.room_name();
        const int highest = highest_id(w);
        tb::game_hooks().enter_room(engine, room, players_);
        check_left_behind(w, highest, from);
        const int count = tb::check::take_census(engine).instances;
        auto [it, first] = entry_count_.try_emplace({room, players_}, count);
        if (!first && it->second != count)
            fail(w.room_name() + " starts with " + std::to_string(count) + " instances in pass " +
                 std::to_string(pass + 1) + ", " + std::to_string(it->second) + " before (" + std::to_string(players_) +
                 " players)");
    }

    void step(tb::Engine& engine) {
        tb::World& w = engine.world();
        const long entered = w.rooms_entered();
        const int highest = highest_id(w);
        const std::string from = w.room_name();
        const bool was_paused = tb::check::take_census(engine).paused;
        const int deaths = tb::globals().death;
        engine.step();
        ++steps_;
        if (w.rooms_entered() != entered) {
            ++room_changes_;
            check_left_behind(w, highest, from);
        }
        if (tb::globals().death > deaths) ++game_overs_;
        if (!was_paused && tb::check::take_census(engine).paused) ++pauses_;
        check_step(engine);
    }

    void run(tb::Engine& engine, tb::check::RandomPlayer& input, long steps) {
        tb::InputDevices& in = *engine.runtime().input;
        for (long s = 0; s < steps; ++s) {
            input.before_step(in);
            step(engine);
        }
    }

    void check_step(tb::Engine& engine) {
        const tb::World& w = engine.world();
        const tb::check::Census c = tb::check::take_census(engine);
        max_instances_ = std::max(max_instances_, c.instances);
        if (c.instances > args_.max_instances) fail(std::to_string(c.instances) + " instances in " + where(w));
        if (persistent_ >= 0 && c.persistent != persistent_)
            fail(std::to_string(c.persistent) + " persistent instances in " + where(w) + ", " +
                 std::to_string(persistent_) + " after the start-up");
        if (c.paused ? c.created_sprites > 1 : c.created_sprites != 0)
            fail(std::to_string(c.created_sprites) + " sprites made from the screen in " + where(w) +
                 (c.paused ? " while paused" : " while not paused"));
        if (!c.paused && c.paused_voices != 0)
            fail(std::to_string(c.paused_voices) + " sounds still paused after the pause in " + where(w));
    }

    Args args_;
    int players_ = 1;
    long steps_ = 0;
    int persistent_ = -1;
    int max_instances_ = 0;
    long room_changes_ = 0, pauses_ = 0, game_overs_ = 0;
    std::map<std::pair<int, int>, int> entry_count_;
    std::map<int, std::vector<long>> rss_;
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    const Args a = parse(argc, argv);
    const auto cfg = tb::check::scratch_config(program);
    // Count the rooms once to spread the steps over them.
    long rooms = 0;
    {
        tb::Assets assets;
        tb::LoadOptions o;
        o.decode_images = false;
        o.decode_sounds = false;
        if (auto err = tb::load_assets(tb::Engine::executable_dir() + "data", assets, o))
            tb::check::quit(program, err->what());
        for (const auto& r : assets.rooms)
            if (r.number >= 0 && r.number != assets.first_room) ++rooms;
    }
    const long segments = std::max(1L, rooms * long(a.players.size()) * a.passes);
    if (a.steps < segments)
        tb::check::quit(program, "--steps " + std::to_string(a.steps) + " is fewer than the " +
                                     std::to_string(segments) + " rooms the run plays (" + std::to_string(rooms) +
                                     " rooms x " + std::to_string(a.players.size()) + " player counts x " +
                                     std::to_string(a.passes) + " passes), each at least one step");
    StepShare share(a.steps, segments);
    std::printf("tenebrix-soak: %ld steps, %ld rooms x %zu player counts x %d passes, %s steps a room, seed %llu\n",
                a.steps, rooms, a.players.size(), a.passes, share.describe().c_str(), (unsigned long long)a.seed);
    std::fflush(stdout);

    Soak soak(a);
    for (int players : a.players) soak.play(players, cfg->str(), share);
    soak.check_memory();
    if (!soak.failures().empty()) {
        std::printf("tenebrix-soak: FAILED after %ld steps:\n", soak.steps());
        for (const auto& f : soak.failures()) std::printf("  %s\n", f.c_str());
        return 1;
    }
    std::printf("tenebrix-soak: %ld steps, no faults (%s)\n", soak.steps(), soak.summary().c_str());
    return 0;
}
