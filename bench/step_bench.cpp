// tenebrix-bench: what one step of the game costs, logic and drawing, headless,
// in the busiest room (found by trying every room, or named with --room), with
// seeded random input for every player. Prints steps per second, the multiple
// of real time (60 steps a second) and the peak resident memory (with --window
// in a window with sound, as a player runs it, else headless); under
// callgrind it also marks the measured steps so bench/run.sh can count their
// instructions. With --crowds it times instead the sandbox filled with walkers,
// per instance and step, to show what a step costs as the room fills. With
// --window --paced SECONDS it plays the room at 60 steps a second through the
// game's own main loop and prints the share of a core the process used.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TB_CALLGRIND_ZERO() CALLGRIND_ZERO_STATS
#define TB_CALLGRIND_DUMP(what) CALLGRIND_DUMP_STATS_AT(what)
#else
#define TB_CALLGRIND_ZERO()
#define TB_CALLGRIND_DUMP(what)
#endif

#include "platform/error.h"
#include "platform/main_loop.h"
#include "support/command_line.h"
#include "support/play.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double real_time_steps = 60;

struct Args {
    std::string room;  // empty: the busiest room
    int players = 2;
    long steps = 6000;  // measured steps, per mode
    long warmup = 600;
    long scan_steps = 500;
    uint64_t seed = 1;
    bool draw = true, logic = true;
    bool window = false;
    std::vector<long> crowds;  // walker counts for the crowd runs; empty: none
    long crowd_steps = 600;
    double paced = 0;  // seconds played at 60 steps a second; 0: none
};

constexpr const char* program = "tenebrix-bench";
constexpr const char* usage =
    "usage: tenebrix-bench [--room NAME] [--players 1|2] [--steps N] [--warmup N]\n"
    "                      [--scan-steps N] [--seed N] [--only draw|logic] [--window]\n"
    "                      [--crowds N,N,... [--crowd-steps N]] [--window --paced SECONDS]";

[[noreturn]] void die(const std::string& msg) { tb::check::quit(program, msg); }

// Steps timed as one block: a rate is the median block's.
constexpr long block_steps = 50;

Args parse(int argc, char** argv) {
    Args a;
    tb::check::CommandLine cl(program, usage, argc, argv);
    while (cl.next()) {
        const std::string& opt = cl.option();
        if (opt == "--room") a.room = cl.value();
        else if (opt == "--players") {
            a.players = cl.number(1, 2);
        } else if (opt == "--steps") a.steps = cl.number(1L);
        else if (opt == "--warmup") a.warmup = cl.number();
        // Rooms are ranked by their median block.
        else if (opt == "--scan-steps") a.scan_steps = cl.number(block_steps);
        else if (opt == "--seed") a.seed = cl.number<uint64_t>();
        else if (opt == "--only") {
            const std::string m = cl.value();
            if (m != "draw" && m != "logic") cl.fail("--only takes draw or logic");
            a.draw = m == "draw";
            a.logic = m == "logic";
        } else if (opt == "--window") {
            a.window = true;
        } else if (opt == "--crowds") {
            const std::string list = cl.value();
            for (size_t from = 0; from <= list.size();) {
                const size_t comma = std::min(list.find(',', from), list.size());
                const std::optional<long> n = tb::parse_whole<long>(list.substr(from, comma - from), 1);
                if (!n) cl.fail("--crowds takes walker counts above 0, comma-separated");
                a.crowds.push_back(*n);
                from = comma + 1;
            }
        } else if (opt == "--crowd-steps") a.crowd_steps = cl.number(block_steps);
        else if (opt == "--paced") a.paced = double(cl.number(1L));
        else cl.unknown();
    }
    if (a.paced > 0 && !a.window) cl.fail("--paced needs --window");
    return a;
}

// A game in one room with random input, stepped on demand.
class Bench {
public:
    Bench(const Args& a, const std::string& config_dir)
        : players_(a.players), window_(a.window), input_(a.seed, {a.players, false}) {
        tb::check::GameDirs dirs;
        dirs.config_dir = config_dir;
        if (std::string err = tb::check::open_game(engine_, dirs, a.seed, !a.window); !err.empty()) die(err);
        if (!tb::game_hooks().enter_room) die("this build cannot start in a chosen room");
    }

    void enter(int room) {
        input_.release(*engine_.runtime().input);
        tb::game_hooks().enter_room(engine_, room, players_);
    }

    struct Result {
        double seconds = 0;
        long steps = 0;
        double median_block = 0;  // seconds of the median block of block_steps steps
        double instances = 0;     // mean live instances
        int max_instances = 0;
        double steps_per_second() const { return seconds > 0 ? steps / seconds : 0; }
        // Steady rate: other work on the machine slows some blocks, never speeds one up.
        double median_steps_per_second() const { return median_block > 0 ? block_steps / median_block : 0; }
    };

    // Kept out of line so a profile shows the measured steps as one call.
    [[gnu::noinline]] Result run(long steps, bool drawing) {
        tb::World& w = engine_.world();
        tb::InputDevices& in = *engine_.runtime().input;
        w.drawing = drawing;
        Result r;
        long counted = 0;
        std::vector<double> blocks;
        const auto t0 = Clock::now();
        auto block_start = t0;
        for (long s = 1; s <= steps; ++s) {
            if (window_) SDL_PumpEvents();
            input_.before_step(in);
            engine_.step();
            if (s % block_steps == 0) {
                const auto now = Clock::now();
                blocks.push_back(std::chrono::duration<double>(now - block_start).count());
                // Counting once a block keeps the count out of the figure.
                const int n = int(w.instances().size());
                r.instances += n;
                r.max_instances = std::max(r.max_instances, n);
                ++counted;
                block_start = Clock::now();
            }
        }
        r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        r.steps = steps;
        if (counted) r.instances /= double(counted);
        if (!blocks.empty()) {
            std::nth_element(blocks.begin(), blocks.begin() + blocks.size() / 2, blocks.end());
            r.median_block = blocks[blocks.size() / 2];
        }
        w.drawing = true;
        return r;
    }

    // Plays at 60 steps a second through the game's main loop; the share of a core
    // the whole process (the sound thread too) used meanwhile.
    struct Paced {
        long steps = 0;
        double seconds = 0, cpu_seconds = 0;
        double cpu_share() const { return seconds > 0 ? cpu_seconds / seconds : 0; }
    };
    Paced run_paced(double seconds) {
        tb::InputDevices& in = *engine_.runtime().input;
        auto cpu = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
            return s(u.ru_utime) + s(u.ru_stime);
        };
        Paced r;
        const double cpu0 = cpu();
        const auto t0 = Clock::now();
        auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
        tb::run_paced(
            engine_, [&] { return elapsed() >= seconds; },
            [&] {
                input_.before_step(in);
                ++r.steps;
            });
        r.seconds = elapsed();
        r.cpu_seconds = cpu() - cpu0;
        return r;
    }

    tb::Engine& engine() { return engine_; }

private:
    tb::Engine engine_;
    int players_;
    bool window_;
    tb::check::RandomPlayer input_;
};

struct Scanned {
    std::string name;
    int number = -1;
    Bench::Result r;
};

// Every room but the start-up room (which makes the controllers), tried in turn.
std::vector<Scanned> scan(const Args& a, const std::string& config_dir) {
    Bench b(a, config_dir);
    std::vector<Scanned> out;
    const tb::Assets& assets = b.engine().assets();
    for (const auto& room : assets.rooms) {
        if (room.number < 0 || room.number == assets.first_room) continue;
        b.enter(room.number);
        b.run(block_steps, true);
        out.push_back({room.name, room.number, b.run(a.scan_steps, true)});
    }
    std::sort(out.begin(), out.end(), [](const Scanned& x, const Scanned& y) {
        return x.r.median_steps_per_second() < y.r.median_steps_per_second();
    });
    return out;
}

// The sandbox filled with walkers placed as the replay driver's --place places
// them: spread over the floor of the first view, so every one comes in and walks.
// Logic only: what grows with the crowd is the step's queries, not the pixels.
struct Crowd {
    long walkers = 0;
    Bench::Result r;
    double ns_per_instance_step() const {
        return r.median_block > 0 && r.instances > 0 ? 1e9 * r.median_block / block_steps / r.instances : 0;
    }
};

Crowd crowd(const Args& a, const std::string& config_dir, long walkers) {
    Bench b(a, config_dir);
    const int number = tb::check::room_number(b.engine(), "r_sandbox");
    if (number < 0) die("no room named 'r_sandbox'");
    b.enter(number);
    tb::World& w = b.engine().world();
    constexpr double left = 40, right = 380, floor_y = 208;
    for (long i = 0; i < walkers; ++i) {
        tb::PlacedInstance p;
        p.object = "o_enemy00";
        p.x = left + (right - left) * double(i) / double(walkers);
        p.y = floor_y;
        p.xscale = i % 2 ? -1 : 1;
        w.place(p);
    }
    b.run(block_steps, false);
    return {walkers, b.run(a.crowd_steps, false)};
}

void print_row(const char* what, const Bench::Result& r) {
    const double sps = r.median_steps_per_second();
    std::printf("  %-18s %10.0f steps/s  %8.1f x real time  %8.1f us/step   (whole run %.0f steps/s)\n", what, sps,
                sps / real_time_steps, sps > 0 ? 1e6 / sps : 0, r.steps_per_second());
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = parse(argc, argv);
    if (a.window && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0)
        die(std::string("cannot start SDL: ") + SDL_GetError());
    const auto cfg = tb::check::scratch_config(program);
    try {
        // Crowd runs are a measurement of their own.
        if (!a.crowds.empty()) {
            std::printf("r_sandbox with walkers, %d player%s, logic only, %ld steps each:\n", a.players,
                        a.players == 1 ? "" : "s", a.crowd_steps);
            std::vector<Crowd> crowds;
            for (long n : a.crowds) {
                crowds.push_back(crowd(a, cfg->str(), n));
                const Crowd& c = crowds.back();
                std::printf("  %5ld walkers  %7.1f instances on average  %9.0f steps/s  %7.0f ns per instance-step\n",
                            c.walkers, c.r.instances, c.r.median_steps_per_second(), c.ns_per_instance_step());
            }
            std::printf("crowd");
            for (const Crowd& c : crowds) std::printf(" %ld=%.0f", c.walkers, c.ns_per_instance_step());
            std::printf("\n");
            return 0;
        }
        std::string room = a.room;
        if (room.empty()) {
            const std::vector<Scanned> rooms = scan(a, cfg->str());
            if (rooms.empty()) die("the data holds no room to measure");
            std::printf("busiest rooms (%ld steps each, drawing, %d players):\n", a.scan_steps, a.players);
            for (size_t i = 0; i < rooms.size() && i < 5; ++i)
                std::printf("  %-12s %8.0f steps/s  %6.1f instances\n", rooms[i].name.c_str(),
                            rooms[i].r.median_steps_per_second(), rooms[i].r.instances);
            room = rooms.front().name;
        }

        Bench b(a, cfg->str());
        const int number = tb::check::room_number(b.engine(), room);
        if (number < 0) die("no room named '" + room + "'");
        b.enter(number);
        b.run(a.warmup, true);

        if (a.paced > 0) {
            const Bench::Paced p = b.run_paced(a.paced);
            std::printf(
                "%s, %d player%s, in a window at 60 steps/s: %ld steps in %.1f s (%.2f steps/s), "
                "%.1f %% of a core\n",
                room.c_str(), a.players, a.players == 1 ? "" : "s", p.steps, p.seconds, p.steps / p.seconds,
                100 * p.cpu_share());
            std::printf("result room=%s players=%d paced_steps=%ld paced_seconds=%.3f cpu_pct=%.2f\n", room.c_str(),
                        a.players, p.steps, p.seconds, 100 * p.cpu_share());
            SDL_Quit();
            return 0;
        }

        Bench::Result with_draw, logic_only;
        // Zeroing keeps what threads that have ended cost (the start-up's decoding ones):
        // what came before the measured steps is dumped apart.
        TB_CALLGRIND_DUMP("start-up and warm-up");
        if (a.draw) {
            TB_CALLGRIND_ZERO();
            with_draw = b.run(a.steps, true);
            TB_CALLGRIND_DUMP("measured steps: drawing");
        }
        if (a.logic) {
            TB_CALLGRIND_ZERO();
            logic_only = b.run(a.steps, false);
            TB_CALLGRIND_DUMP("measured steps: logic");
        }
        const long hwm = tb::check::status_kib("VmHWM");

        std::printf("%s, %d player%s, %ld steps per mode after %ld steps of warm-up%s:\n", room.c_str(), a.players,
                    a.players == 1 ? "" : "s", a.steps, a.warmup, a.window ? ", in a window" : "");
        if (a.draw) print_row("logic and drawing", with_draw);
        if (a.logic) print_row("logic only", logic_only);
        std::printf("  %.1f instances on average, at most %d\n", a.draw ? with_draw.instances : logic_only.instances,
                    a.draw ? with_draw.max_instances : logic_only.max_instances);
        std::printf("  peak resident memory %.1f MiB\n", hwm / 1024.0);
        // One line for bench/run.sh.
        std::printf("result room=%s players=%d steps=%ld draw_sps=%.0f logic_sps=%.0f instances=%.1f hwm_kib=%ld\n",
                    room.c_str(), a.players, a.steps, with_draw.median_steps_per_second(),
                    logic_only.median_steps_per_second(), a.draw ? with_draw.instances : logic_only.instances, hwm);
    } catch (const tb::RunnerError& e) {
        die(e.what());
    }
    if (a.window) SDL_Quit();
    return 0;
}
