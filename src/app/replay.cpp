// tenebrix-replay: the real game stepped without a window or audio device,
// with timed input, dumping every chosen step as one JSON line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/output_file.h"
#include "platform/parse_number.h"
#include "platform/render.h"
#include "platform/replay.h"
#include "platform/version.h"
#include "platform/world.h"

namespace {

// parse fills this and checks what needs no game data, such as step ranges. Room and object names
// stay plain text here, because main can look them up only once the engine has loaded its assets.
struct Args {
    long steps = 0;
    std::string input, dump, room, config_dir, data_dir;
    tb::DumpSelection select;
    // Empty means --seed was not given, and main then uses 1. Being optional keeps an explicit
    // --seed 0 apart from no seed at all.
    std::optional<uint64_t> seed;
    int players = 1;
    std::multimap<long, std::string> frames;  // a step's files in the order given
    std::vector<tb::PlacedInstance> places;   // made after the start room's own instances
};

// The defaults named in this text are written by hand: the seed's 1 is set in main, the players' 1
// in Args. Change both places together.
constexpr const char* usage =
    "usage: tenebrix-replay --steps N [OPTION]...\n"
    "Steps the game without a window or audio device and dumps the chosen steps as JSON Lines.\n"
    "  --steps N                  steps to run (required)\n"
    "  --input FILE               timed input: STEP KEY down|up, STEP PAD0.A down|up,\n"
    "                             STEP PAD0.AXIS0 VALUE, STEP PAD0 connect|disconnect; # comments\n"
    "  --dump FILE                one JSON record per dumped step, taken at the end of the step\n"
    "  --at S,S,...               dump these steps\n"
    "  --every K                  dump every K-th step (default: every step)\n"
    "  --seed N                   seed of the random generator (default 1)\n"
    "  --config-dir DIR           where the key file is read and written (default: the per-user folder)\n"
    "  --data-dir DIR             the game's data folder (default: TENEBRIX_DATA_DIR, else data beside\n"
    "                             the program, else ../share/tenebrix from the program's folder)\n"
    "  --room NAME|NUMBER         start in this room once the start-up has made its controllers\n"
    "  --players 1|2              players of --room (default 1)\n"
    "  --frame STEP=FILE.png      write the picture of a step; repeatable\n"
    "  --place NAME:X:Y[:XSCALE]  create the object NAME at (X, Y) facing by XSCALE (default 1) once\n"
    "                             the start room's own instances are made, as room data would; repeatable\n"
    "  --version                  print the game's version and stop\n"
    "  --help, -h                 print this and stop\n";

// Ends the process with status 2, also when called in the middle of a run, while a RunnerError
// caught in main gives status 1. std::exit does not unwind the stack, so main's locals are not
// destroyed on this path.
[[noreturn]] void die(const std::string& msg) {
    std::fprintf(stderr, "tenebrix-replay: %s\n", msg.c_str());
    std::exit(2);
}

// Accepts lo up to the largest T. T is long unless it is named or deduced from lo, and `what`
// serves only the error message.
template <class T = long>
T to_whole(const std::string& s, const char* what, T lo = 0) {
    if (std::optional<T> v = tb::parse_whole<T>(s, lo)) return *v;
    die(std::string("bad value for ") + what + ": '" + s + "' (a whole number from " + std::to_string(lo) + " to " +
        std::to_string(std::numeric_limits<T>::max()) + ")");
}

double to_number(const std::string& s, const std::string& what) {
    if (std::optional<double> v = tb::parse_real(s)) return *v;
    die("bad " + what + ": '" + s + "'");
}

// NAME:X:Y[:XSCALE]
tb::PlacedInstance parse_place(const std::string& v) {
    std::vector<std::string> parts;
    // The loop ends at the piece that has no colon after it, and empty pieces are kept so that the
    // count below stays honest. "o_enemy00:40:208:-1" gives four parts, and "a::5" gives three
    // with an empty middle one.
    for (size_t from = 0;;) {
        const size_t colon = v.find(':', from);
        parts.push_back(v.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4 || parts[0].empty())
        die("--place takes NAME:X:Y[:XSCALE], not '" + v + "'");
    tb::PlacedInstance p;
    p.object = parts[0];
    p.x = to_number(parts[1], "x in --place " + v);
    p.y = to_number(parts[2], "y in --place " + v);
    if (parts.size() == 4) {
        p.xscale = to_number(parts[3], "x scale in --place " + v);
        // The sign of the scale sets the facing, so negative values pass and just 0 is turned
        // away. Without a fourth part, xscale keeps PlacedInstance's own default.
        if (p.xscale == 0) die("--place: an x scale of 0 in '" + v + "'");
    }
    return p;
}

Args parse(int argc, char** argv) {
    Args a;
    bool have_steps = false;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        // Each call moves i on to the next argument, so a branch must call this exactly once.
        // Empty values are refused, which lets the rest of the program read an empty string in
        // Args as "option not given".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) die("missing value after " + opt);
            if (!*argv[i + 1]) die("empty value for " + opt);
            return argv[++i];
        };
        if (opt == "--steps") {
            a.steps = to_whole(value(), "--steps");
            have_steps = true;
        } else if (opt == "--input") a.input = value();
        else if (opt == "--dump") a.dump = value();
        else if (opt == "--every") {
            // The 1L matters: T is deduced from it, and a plain 1 would make this an int with the
            // smaller range.
            a.select.every = to_whole(value(), "--every", 1L);
        } else if (opt == "--at") {
            auto sel = tb::parse_at_list(value());
            if (!sel) die("--at takes a comma-separated list of steps");
            // Copies just the list, so an --every given earlier is kept. A second --at replaces
            // the first one's steps.
            a.select.at = sel->at;
        } else if (opt == "--seed") a.seed = to_whole<uint64_t>(value(), "--seed");
        else if (opt == "--config-dir") a.config_dir = value();
        else if (opt == "--data-dir") a.data_dir = value();
        else if (opt == "--room") a.room = value();
        else if (opt == "--players") {
            long p = to_whole(value(), "--players");
            // Compared while still a long: narrowing first could turn a huge number such as
            // 4294967297 into a valid-looking 1.
            if (p != 1 && p != 2) die("--players takes 1 or 2");
            a.players = int(p);
        } else if (opt == "--frame") {
            std::string v = value();
            // Splits at the first '=', so the file name may hold more of them: "5=a=b.png" is step
            // 5 and file "a=b.png".
            auto eqpos = v.find('=');
            if (eqpos == std::string::npos || eqpos + 1 == v.size()) die("--frame takes STEP=FILE.png");
            a.frames.emplace(to_whole(v.substr(0, eqpos), "--frame"), v.substr(eqpos + 1));
        } else if (opt == "--place") {
            a.places.push_back(parse_place(value()));
        } else if (opt == "--help" || opt == "-h") {
            // Acts as soon as the option is reached: a bad option before it still fails, and
            // whatever follows it is not looked at.
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (opt == "--version") {
            // The version is printed by pointer and length, so it needs no terminating zero. The
            // precision argument of %.*s must be an int, hence the cast.
            std::printf("tenebrix-replay %.*s\n", int(tb::version.size()), tb::version.data());
            std::exit(0);
        } else die("unknown option '" + opt + "'");
    }
    // --steps 0 is allowed and equals the default in Args, so a flag is needed to tell it from a
    // missing option.
    if (!have_steps) die("--steps N is required");
    // Checked after the whole command line is read, since --steps may come after --frame. With
    // --steps 0, every --frame is refused.
    for (const auto& [step, file] : a.frames)
        if (step < 1 || step > a.steps)
            die("--frame " + std::to_string(step) + "=" + file + ": the run plays steps 1 to " +
                std::to_string(a.steps));
    for (long step : a.select.at)
        if (step < 1 || step > a.steps)
            die("--at " + std::to_string(step) + ": the run plays steps 1 to " + std::to_string(a.steps));
    return a;
}

// Tries the text as a name first, so a room whose name is made of digits wins over the room with
// that number. Needs loaded assets.
int room_number(const tb::Assets& assets, const std::string& room) {
    int n = -1;
    if (auto it = assets.room_numbers.find(room); it != assets.room_numbers.end()) {
        n = it->second;
    } else {
        // The size becomes an int before 1 is taken off, so an empty room list gives an upper
        // bound of -1 rather than a huge unsigned value. A number in range may still have no room,
        // hence the second test below.
        const std::optional<int> v = tb::parse_whole<int>(room, 0, int(assets.rooms.size()) - 1);
        if (!v || !assets.room(*v)) die("no room named or numbered '" + room + "'");
        n = *v;
    }
    // Entering it again would make a second set of the game's controllers.
    if (n == assets.first_room)
        die("--room " + room + " is the start-up room, where the run starts anyway; leave --room out");
    return n;
}

// Pad button names of input scripts, as printed on common pads.
std::optional<int> pad_code(const std::string& name) {
    // clang-format off
    static const std::map<std::string, int> names = {
        {"A", tb::gp::face1}, {"B", tb::gp::face2}, {"X", tb::gp::face3}, {"Y", tb::gp::face4},
        {"LB", tb::gp::shoulderl}, {"RB", tb::gp::shoulderr}, {"LT", tb::gp::shoulderlb},
        {"RT", tb::gp::shoulderrb}, {"SELECT", tb::gp::select}, {"BACK", tb::gp::select},
        {"START", tb::gp::start}, {"LSTICK", tb::gp::stickl}, {"RSTICK", tb::gp::stickr},
        {"DUP", tb::gp::padu}, {"DDOWN", tb::gp::padd}, {"DLEFT", tb::gp::padl}, {"DRIGHT", tb::gp::padr},
        {"AXIS0", tb::gp::axislh}, {"AXIS1", tb::gp::axislv}, {"AXIS2", tb::gp::axisrh}, {"AXIS3", tb::gp::axisrv},
    };
    // clang-format on
    auto it = names.find(name);
    // Names match exactly, so "a" is not found. The empty result for an unknown name is what
    // main's check of the script relies on.
    if (it != names.end()) return it->second;
    return std::nullopt;
}

// Dereferences the name lookups without testing them, so it may be given only events whose names
// main has already checked.
void apply(const tb::InputEvent& e, tb::InputDevices& in) {
    using K = tb::InputEvent::Kind;
    switch (e.kind) {
    case K::key: in.set_key(*tb::InputDevices::key_from_name(e.name), e.down); break;
    case K::pad_connect: in.pad_connect(e.pad, e.down); break;
    case K::pad_button: in.pad_button(e.pad, *pad_code(e.name), e.down); break;
    case K::pad_axis: in.pad_axis(e.pad, *pad_code(e.name), e.value); break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args = parse(argc, argv);

    std::vector<tb::InputEvent> events;
    if (!args.input.empty()) {
        std::error_code ec;
        // The error code overload does not throw. A path that does not exist is simply not a
        // folder here and is reported by the open check below.
        if (std::filesystem::is_directory(args.input, ec)) die("input file '" + args.input + "' is a folder");
        std::ifstream f(args.input);
        if (!f) die("cannot read input file '" + args.input + "'");
        std::stringstream text;
        text << f.rdbuf();
        if (f.bad()) die("cannot read input file '" + args.input + "'");
        std::optional<tb::ParseError> err;
        events = tb::parse_input_script(text.str(), err);
        if (err) die(args.input + ":" + std::to_string(err->line) + ": " + err->message);
        // Checks every name before the engine is loaded, so a typo at step 5000 is reported with
        // its script line at once instead of far into the run. Connect events pass because they
        // name no key or button.
        for (const auto& e : events) {
            bool known = e.kind == tb::InputEvent::Kind::key ? tb::InputDevices::key_from_name(e.name).has_value()
                         : e.kind == tb::InputEvent::Kind::pad_connect ? true
                                                                       : pad_code(e.name).has_value();
            if (!known) die(args.input + ":" + std::to_string(e.line) + ": unknown key or button '" + e.name + "'");
        }
    }
    // Written whole or not at all: a run that fails leaves no dump cut short.
    tb::OutputFile dump;
    // Captures by reference, so the message holds dump's error at the time of the call. It does
    // not return, as die exits.
    auto dump_failed = [&] { die("cannot write dump file '" + args.dump + "': " + dump.error()); };
    if (!args.dump.empty() && !dump.open(args.dump)) dump_failed();

    try {
        tb::Engine engine;
        tb::EngineOptions opt;
        opt.data_dir = args.data_dir;
        opt.config_dir = args.config_dir;
        opt.headless = true;
        opt.seed = args.seed ? args.seed : std::optional<uint64_t>(1);
        if (std::string err = engine.load(opt); !err.empty()) die(err);
        engine.start();
        // The room is entered after engine.start(), which makes the controllers, and looked up
        // after load, which fills the assets. The hook can be unset, so it is tested before the
        // call.
        if (!args.room.empty()) {
            int room = room_number(engine.assets(), args.room);
            if (!tb::game_hooks().enter_room) die("this build cannot start in a chosen room");
            tb::game_hooks().enter_room(engine, room, args.players);
        }
        tb::World& world = engine.world();
        // Runs after any --room change so the objects land in the room that will be played, and
        // before the first step so they take part in it.
        for (const tb::PlacedInstance& p : args.places) {
            if (world.objects().find(p.object) < 0) die("--place: no object named '" + p.object + "'");
            world.place(p);
        }
        tb::InputDevices& input = *engine.runtime().input;
        // Moves only forward through the events, so each is applied once, before the first step
        // that has reached its number. With events at steps 3, 3 and 7, two are applied ahead of
        // step 3 and one ahead of step 7; those past --steps are never applied.
        size_t next = 0;
        for (long s = 1; s <= args.steps; ++s) {
            while (next < events.size() && events[next].step <= s) apply(events[next++], input);
            engine.step();
            // Comes after engine.step(), so the picture shows the finished step. A step without a
            // --frame gives an empty range.
            for (auto [f, last] = args.frames.equal_range(s); f != last; ++f) {
                std::string why;
                if (!engine.runtime().renderer->write_png(f->second, &why))
                    die("cannot write frame '" + f->second + "': " + why);
            }
            if (!args.dump.empty() && args.select.wants(s)) {
                tb::DumpExtras extras;
                extras.globals = engine.globals();
                extras.sounds = engine.sounds_started();
                extras.texts = engine.texts_drawn();
                if (!dump.write(tb::dump_step(world, s, extras).dump() + '\n')) dump_failed();
            }
        }
        // Reached only when every step has been played: die and a thrown RunnerError both bypass
        // it. With --steps 0 it still commits a dump without records.
        if (!args.dump.empty() && !dump.commit()) dump_failed();
    } catch (const tb::RunnerError& e) {
        std::fprintf(stderr, "tenebrix-replay: %s\n", e.what());
        return 1;
    }
    return 0;
}
