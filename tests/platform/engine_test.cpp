/*
 * Tests the engine in process and from outside. A few tests load the real data into an Engine or
 * call its layer arithmetic directly; the others start the built tenebrix and tenebrix-replay
 * programs and judge them by exit status, printed text and the files they leave. Status 2 goes
 * with replay runs that are refused or cut short and with bad options of the game, 1 with the
 * game's start-up faults, 0 with success. Dumps are read back as one JSON record per line.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "platform/engine.h"
#include "platform/version.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/scratch.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// Options for an engine on the source tree's data. The config folder is static, so one temporary
// folder serves every call and lives until the test program ends; as a plain local it would be
// gone before the engine used the path.
EngineOptions real_data() {
    static const test::TempDir config("tenebrix-engine-config");
    EngineOptions o;
    o.data_dir = TENEBRIX_SOURCE_DIR "/data";
    o.font_dir = TENEBRIX_BINARY_DIR;
    o.config_dir = config.str();
    o.seed = 7;
    return o;
}

// args is one string of command-line text, in which '' stands for an empty argument.
test::Ran run(const std::string& args) { return test::run_program("tenebrix-replay", args); }

}  // namespace

TEST(Engine, StartsInTheFirstRoomOfTheRealData) {
    Engine e;
    // load answers with an error message, and an empty one means success.
    ASSERT_EQ(e.load(real_data()), "");
    e.start();
    EXPECT_EQ(e.world().room_name(), "r_logo");
    for (int i = 0; i < 3; ++i) e.step();
    // start enters the first room but counts no step, so three calls of step give exactly 3.
    EXPECT_EQ(e.world().steps(), 3);
}

TEST(Engine, AParallaxLayerMovesByOneMinusItsFactorOfTheCamerasMoveInWholeUnitsOfItsOwn) {
    struct Case {
        double px, py;
    };
    for (Case c : {Case{1, 1}, Case{0.25, 0.5}, Case{0, 1}, Case{-0.5, 2}}) {
        SCOPED_TRACE(testing::Message() << "parallax " << c.px << ", " << c.py);
        RoomLayer src;
        src.parallax_x = c.px, src.parallax_y = c.py;
        Layer layer;
        layer.x = 12, layer.y = -8;  // its offset, layer_x / layer_y moved
        layer.source = &src;
        // With the camera at (320, -96) the factors used here give whole units of the layer's own
        // movement, such as 320 * 0.25 = 80, so rounding cannot blur the shifts checked below: 240
        // across and -48 down for the factors 0.25 and 0.5.
        const ShownLayer a = room_layer_shown_at(layer, 0, 0), b = room_layer_shown_at(layer, 320, -96);
        EXPECT_EQ(std::make_pair(a.x, a.y), std::make_pair(12.0, -8.0)) << "at the room's origin: its offset";
        EXPECT_DOUBLE_EQ(b.x - a.x, 320 * (1 - c.px));
        EXPECT_DOUBLE_EQ(b.y - a.y, -96 * (1 - c.py));
        // Between whole steps of its own it keeps still, so its pixels stay where a piece holds them.
        const ShownLayer d = room_layer_shown_at(layer, 187.5, 33.3);
        // The camera's move less the layer's shift is the distance the layer scrolls on its own
        // account. At factor 0.25 that is 187.5 * 0.25 = 46.875, rounded to 47, so the layer
        // shifts by 140.5. A factor of 1 is not rounded: the layer must stay at its offset even
        // when the camera sits between pixels.
        const double own_x = 187.5 - (d.x - a.x), own_y = 33.3 - (d.y - a.y);
        EXPECT_NEAR(own_x, c.px == 1 ? 187.5 : std::round(187.5 * c.px), 1e-9);
        EXPECT_NEAR(own_y, c.py == 1 ? 33.3 : std::round(33.3 * c.py), 1e-9);
    }
}

TEST(Engine, BrokenDataGivesOneMessageNamingTheFile) {
    const test::TempDir scratch("tenebrix-broken-data");
    const fs::path& dir = scratch.path();
    // A whole copy, so that objects.json is the one file at fault and the source tree stays
    // untouched.
    fs::copy(TENEBRIX_SOURCE_DIR "/data", dir, fs::copy_options::recursive);
    // The unnamed stream closes at the end of the statement, so the cut-off JSON is on disk before
    // load reads it.
    std::ofstream(dir / "objects.json") << "{ \"objects\": [ { \"number\": 1, ";
    Engine e;
    EngineOptions o = real_data();
    o.data_dir = dir.string();
    std::string err = e.load(o);
    EXPECT_NE(err.find("objects.json"), std::string::npos) << err;
}

TEST(ReplayDriver, BadArgumentsAndInputFilesFailWithOneLine) {
    const test::TempDir scratch("tenebrix-bad-input");
    const fs::path bad = scratch.path() / "in.txt";
    // The first line is good and the second is not, so the message must carry the line number 2.
    std::ofstream(bad) << "10 Z down\n12 NOSUCHKEY down\n";
    // Each message is a part of the expected line. Several values sit just past a type's range:
    // 18446744073709551616 is 2^64, one more than 64 unsigned bits hold, and 4294967297 is 2^32 +
    // 1, which cut to 32 bits would pass as 1 player. 1e400 is beyond a double.
    const struct {
        std::string args, message;
    } cases[] = {
        {"", "--steps N is required"},
        {"--steps x", "bad value for --steps"},
        {"--steps 5 --players 3", "--players takes 1 or 2"},
        {"--steps 5 --wibble", "unknown option"},
        {"--steps 5 --input /nonexistent/file", "cannot read input file"},
        {"--steps 5 --input " + bad.string(), ":2: unknown key or button 'NOSUCHKEY'"},
        {"--steps 5 --room r_nowhere", "no room named or numbered 'r_nowhere'"},
        {"--steps 5 --place o_enemy04:10", "--place takes NAME:X:Y[:XSCALE]"},
        {"--steps 5 --place o_enemy04:10:20:1:5", "--place takes NAME:X:Y[:XSCALE]"},
        {"--steps 5 --place :10:20", "--place takes NAME:X:Y[:XSCALE]"},
        {"--steps 5 --place o_enemy04:ten:20", "bad x in --place"},
        {"--steps 5 --place o_enemy04:10:20x", "bad y in --place"},
        {"--steps 5 --place o_enemy04:10:20:0", "an x scale of 0"},
        {"--steps 5 --place o_enemy04:10:20:left", "bad x scale in --place"},
        {"--steps 5 --place o_nothing:10:20", "no object named 'o_nothing'"},
        // Nothing is silently left out or wrapped round.
        {"--steps 5 --dump ''", "empty value for --dump"},
        {"--steps 5 --room ''", "empty value for --room"},
        {"--steps 5 --data-dir ''", "empty value for --data-dir"},
        {"--steps 5 --config-dir ''", "empty value for --config-dir"},
        {"--steps 5 --input ''", "empty value for --input"},
        {"--steps 99999999999999999999", "bad value for --steps: '99999999999999999999'"},
        {"--steps -1", "bad value for --steps"},
        {"--steps 5 --every 0", "bad value for --every: '0'"},
        {"--steps 5 --seed -1", "bad value for --seed"},
        {"--steps 5 --seed 18446744073709551616", "bad value for --seed"},
        {"--steps 5 --players 4294967297", "--players takes 1 or 2"},
        {"--steps 5 --frame 99999999999999999999=f.png", "bad value for --frame"},
        {"--steps 5 --at 2,99999999999999999999", "--at takes a comma-separated list of steps"},
        {"--steps 5 --at 0", "--at 0: the run plays steps 1 to 5"},
        {"--steps 5 --at 3,6", "--at 6: the run plays steps 1 to 5"},
        {"--steps 5 --place o_enemy04:1e400:20", "bad x in --place"},
    };
    for (const auto& c : cases) {
        test::Ran r = run(c.args);
        EXPECT_TRUE(test::exited_with(r, 2)) << c.args << " -> " << r.status;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " -> " << r.out;
        // Exactly one newline: no usage text and no second complaint may follow the message.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

// What the run cannot do as asked is an error before or when it happens, never
// a run that ends well having done less.
TEST(ReplayDriver, WhatCannotBeDoneAsAskedFails) {
    const test::TempDir scratch("tenebrix-replay-refused");
    // The cases start from a valid three-step run, so the part each one adds is the only thing to
    // refuse.
    const std::string dir = scratch.str(), steps = "--steps 3 --config-dir " + dir + " ";
    // /dev/full opens like a file but fails writes for want of space, so those cases meet the
    // error only while writing. 4294967300 is 2^32 + 4, which cut to 32 bits would be 4.
    const struct {
        std::string args, message;
    } cases[] = {
        {steps + "--input " + dir, "input file '" + dir + "' is a folder"},
        {steps + "--room 4294967300", "no room named or numbered '4294967300'"},  // would wrap to a room
        {steps + "--room -1", "no room named or numbered '-1'"},
        {steps + "--room 999", "no room named or numbered '999'"},
        {steps + "--room r_logo", "--room r_logo is the start-up room"},
        {steps + "--room 1", "--room 1 is the start-up room"},
        {steps + "--frame 4=" + dir + "/f.png", "--frame 4=" + dir + "/f.png: the run plays steps 1 to 3"},
        {steps + "--frame 0=" + dir + "/f.png", "the run plays steps 1 to 3"},
        {steps + "--dump /dev/full", "cannot write dump file '/dev/full'"},
        {steps + "--frame 2=/dev/full", "cannot write frame '/dev/full'"},
        {steps + "--frame 2=" + dir + "/no/such/folder/f.png", "cannot write frame"},
    };
    for (const auto& c : cases) {
        test::Ran r = run(c.args);
        EXPECT_TRUE(test::exited_with(r, 2)) << c.args << " -> " << r.status;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " -> " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    // A refused run must not have written its picture before it noticed the fault.
    EXPECT_FALSE(fs::exists(scratch.path() / "f.png"));

    // The same options with nothing wrong, to show that the refusals came from the added parts.
    // Step 3 of 3 is accepted, so the range includes the last step.
    test::Ran fine = run(steps + "--room r_title --frame 3=" + dir + "/f.png");
    EXPECT_TRUE(test::exited_with(fine, 0)) << fine.out;
    EXPECT_TRUE(fs::exists(scratch.path() / "f.png"));
}

TEST(ReplayDriver, EveryFrameAskedForIsWritten) {
    const test::TempDir scratch("tenebrix-replay-frames");
    const fs::path& dir = scratch.path();
    // The frames are asked for out of order, and step 2 twice under two names. A driver that kept
    // one file per step, or took the list as sorted, would lose one.
    test::Ran r =
        run("--steps 3 --room r_title --config-dir " + scratch.str() + " --frame 2=" + (dir / "x.png").string() +
            " --frame 3=" + (dir / "z.png").string() + " --frame 2=" + (dir / "y.png").string());
    ASSERT_TRUE(test::exited_with(r, 0)) << r.out;
    auto bytes = [&](const char* name) { return test::read_file(dir / name); };
    EXPECT_FALSE(bytes("x.png").empty());
    EXPECT_EQ(bytes("x.png"), bytes("y.png")) << "the same step twice";
    EXPECT_FALSE(bytes("z.png").empty());
}

// A dump or picture that cannot be written whole (a file-size limit, an error
// on the way) ends the run with the file named and leaves no part of it; a file
// that was there stays as it was.
TEST(ReplayDriver, AFailedWriteLeavesNoPartOfAFile) {
    const test::TempDir scratch("tenebrix-replay-limit");
    const fs::path& dir = scratch.path();
    const std::string dump = (dir / "d.jsonl").string(), frame = (dir / "f.png").string();
    // Runs the driver in a child process, so that the limit does not touch the test program. args
    // is taken by value because the program's path and config folder are put in front of it. That
    // config folder is the scratch folder itself, so a stray config file would fail the emptiness
    // check too.
    auto run_limited = [&](std::vector<std::string> args, rlim_t max_file_bytes) {
        args.insert(args.begin(), {TENEBRIX_BINARY_DIR "/tenebrix-replay", "--config-dir", scratch.str()});
        return test::run_forked([&] {
            // An ignored signal stays ignored across execv, so the default is set first: going
            // past the limit then kills the driver unless it deals with SIGXFSZ itself.
            std::signal(SIGXFSZ, SIG_DFL);
            // Soft and hard limit alike, so that a driver without special rights cannot raise its
            // own.
            rlimit limit{max_file_bytes, max_file_bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            // execv wants writable C strings with a null pointer after the last. The pointers lead
            // into args, which is alive until run_forked returns.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. 127 differs from the 2 the test expects, so a program
            // that did not start is not taken for a refusal.
            return 127;
        });
    };
    // The first two cases have to produce more than the 16384 bytes allowed. The last is refused
    // for its room name, and an existing dump must survive that as well.
    const struct {
        std::vector<std::string> args;
        std::string message;
        std::string file;
    } cases[] = {
        {{"--steps", "30", "--room", "r_stage0a", "--dump", dump},
         "cannot write dump file '" + dump + "': File too large",
         dump},
        {{"--steps", "3", "--room", "r_title", "--frame", "2=" + frame},
         "cannot write frame '" + frame + "': File too large",
         frame},
        {{"--steps", "3", "--room", "r_nowhere", "--dump", dump}, "no room named or numbered 'r_nowhere'", dump},
    };
    for (const auto& c : cases) {
        // First with no file in the way, then with one. Each pass has to leave the folder empty
        // for the next.
        for (bool was_there : {false, true}) {
            if (was_there) std::ofstream(c.file) << "mine";
            test::Ran r = run_limited(c.args, 16384);
            EXPECT_TRUE(test::exited_with(r, 2)) << r.status << ": " << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
            if (was_there) {
                std::ifstream f(c.file);
                std::string text;
                // The file was one line without a newline, so text added to its end would show up
                // here too.
                std::getline(f, text);
                EXPECT_EQ(text, "mine") << c.file;
                fs::remove(c.file);
            }
            // The earlier file has been removed by now, so anything found here was left by the
            // driver.
            EXPECT_TRUE(fs::is_empty(dir)) << c.message << ": nothing, not even a temporary";
        }
    }
}

TEST(GameProgram, HelpPrintsTheUsageInsteadOfStarting) {
    for (const char* opt : {"--help", "-h"}) {
        test::Ran r = test::run_program("tenebrix", opt);
        EXPECT_TRUE(test::exited_with(r, 0)) << opt;
        EXPECT_TRUE(r.out.starts_with("usage: tenebrix")) << r.out;
    }
    // A bad option ends with 2, apart from the 1 that start-up faults give further down.
    test::Ran r = test::run_program("tenebrix", "--wibble");
    EXPECT_TRUE(test::exited_with(r, 2));
    EXPECT_TRUE(r.out.starts_with("tenebrix: unknown option '--wibble'")) << r.out;
}

TEST(GameProgram, BothProgramsPrintTheVersionTheTitleShows) {
    // A std::string rather than the bare literal, so that + below joins text.
    for (const std::string program : {"tenebrix", "tenebrix-replay"}) {
        test::Ran r = test::run_program(program, "--version");
        EXPECT_TRUE(test::exited_with(r, 0)) << program;
        EXPECT_EQ(r.out, program + " " + std::string(tb::version) + "\n");
    }
    test::Ran help = test::run_program("tenebrix", "--help");
    // Two spaces before and one after tie the match to the option's own entry in the list rather
    // than to a mention in running text.
    for (const char* option : {"--data-dir DIR", "--version", "--help, -h"})
        EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option << " in --help";
    // An option without its value is a usage error and ends with 2, unlike a named folder that
    // holds no data.
    test::Ran bare = test::run_program("tenebrix", "--data-dir");
    EXPECT_TRUE(test::exited_with(bare, 2)) << bare.out;
    EXPECT_TRUE(bare.out.starts_with("tenebrix: --data-dir takes a folder")) << bare.out;
}

// The game's own start-up faults: one line on standard error, and no window
// that nobody sees. `env` clears what the test run sets for the headless tests.
TEST(GameProgram, StartUpFaultsStopAtOnceWithOneLine) {
    const test::TempDir scratch("tenebrix-game-start");
    const std::string dir = scratch.str(), none = dir + "/none";
    // env takes its -u options before the first NAME=value, so these strings have to lead the
    // command. The dummy driver, asked for by name, gets past the display check, and the headless
    // cases reach the search for data.
    const std::string headless = "SDL_VIDEODRIVER=dummy", no_display = "-u DISPLAY -u WAYLAND_DISPLAY";
    const struct {
        std::string env, args, message;
    } cases[] = {
        {no_display + " -u SDL_VIDEODRIVER", "", "tenebrix: no display"},
        {no_display + " SDL_VIDEODRIVER=x11", "", "tenebrix: no display"},
        {headless, "--data-dir " + none, "tenebrix: no game data found; looked in " + none + " (--data-dir);"},
        {headless + " TENEBRIX_DATA_DIR=" + none, "",
         "tenebrix: no game data found; looked in " + none + " (TENEBRIX_DATA_DIR);"},
    };
    for (const auto& c : cases) {
        // timeout turns a game that starts after all into a failure, status 124, instead of a
        // hang. XDG_RUNTIME_DIR points at the empty scratch folder because a Wayland client
        // without WAYLAND_DISPLAY still tries the default socket there.
        const std::string command = "timeout 20 env " + c.env + " XDG_DATA_HOME=" + dir + " XDG_RUNTIME_DIR=" + dir +
                                    " SDL_AUDIODRIVER=dummy " TENEBRIX_BINARY_DIR "/tenebrix " + c.args;
        test::Ran r = test::run_shell(command);
        EXPECT_TRUE(test::exited_with(r, 1)) << command << " -> " << r.status << ": " << r.out;
        EXPECT_TRUE(r.out.starts_with(c.message)) << command << " -> " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

// Asked for by name, the drivers that draw nowhere play, and either signal
// ends the game as closing its window does.
TEST(GameProgram, SigintAndSigtermEndTheGameAsClosingItsWindowDoes) {
    const test::TempDir scratch("tenebrix-game-signal");
    for (const char* signal : {"INT", "TERM"}) {
        // The signal goes out after 2 seconds, and a game that does not stop is killed 10 seconds
        // later. --preserve-status hands back the game's own status instead of timeout's 124, so 0
        // means that the game caught the signal and left normally; death by SIGTERM would give
        // 143.
        const std::string command = "env XDG_DATA_HOME=" + scratch.str() +
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"
                                    " timeout --preserve-status -k 10 -s " +
                                    signal + " 2 " TENEBRIX_BINARY_DIR "/tenebrix";
        test::Ran r = test::run_shell(command);
        EXPECT_TRUE(test::exited_with(r, 0)) << signal << " -> " << r.status << ": " << r.out;
        // Leaving this way is no fault, so nothing may be reported under the program's name.
        EXPECT_EQ(r.out.find("tenebrix:"), std::string::npos) << r.out;
    }
}

TEST(ReplayDriver, DumpsTheChosenStepsRepeatably) {
    const test::TempDir scratch("tenebrix-replay-test");
    const fs::path& dir = scratch.path();
    // Begins with a comment line, which the input reader must skip.
    std::ofstream(dir / "in.txt") << "# hold the jump key\n3 Z down\n5 Z up\n";
    // One run with everything fixed but the dump's name; returns the whole dump as text.
    auto once = [&](const std::string& name) {
        test::Ran r = run("--steps 6 --every 2 --seed 3 --config-dir " + dir.string() + " --input " +
                          (dir / "in.txt").string() + " --dump " + (dir / name).string());
        EXPECT_EQ(r.status, 0) << r.out;
        std::ifstream f(dir / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    std::string a = once("a.jsonl"), b = once("b.jsonl");
    // The same seed, input and steps must give the same bytes, not merely equal values.
    EXPECT_EQ(a, b);
    std::istringstream lines(a);
    std::vector<long> steps;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        steps.push_back(j["step"]);
        EXPECT_TRUE(j.contains("room") && j.contains("instances") && j.contains("globals") && j.contains("camera"));
    }
    // --every 2 over 6 steps picks the multiples of 2, the last step included.
    EXPECT_EQ(steps, (std::vector<long>{2, 4, 6}));
}

TEST(ReplayDriver, PlacesObjectsInTheStartRoomAsItsDataWould) {
    const test::TempDir scratch("tenebrix-replay-place");
    const fs::path& dir = scratch.path();
    // --at 1 limits the dump to one record, the state after the first step. The first object is
    // given no x scale and gets 1; the second is mirrored with -1.
    test::Ran r = run("--steps 2 --at 1 --room r_sandbox --config-dir " + dir.string() + " --place o_enemy04:300:208" +
                      " --place o_enemy17:340:207:-1 --dump " + (dir / "d.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream f(dir / "d.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(f, line));
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["room"]["name"], "r_sandbox");
    // Counted rather than just looked for, so that an object placed twice is noticed.
    int mines = 0, gunners = 0;
    for (const auto& i : j["instances"]) {
        // value gives the empty string for an instance without an object name, where [] needs the
        // key to be there.
        const std::string name = i.value("object", "");
        if (name == "o_enemy04") {
            ++mines;
            EXPECT_EQ(i["y"], 207);  // lifted a pixel, as every enemy is
            EXPECT_EQ(i["image_xscale"], 1);
        } else if (name == "o_enemy17") {
            ++gunners;
            EXPECT_EQ(i["x"], 340);  // it keeps the facing it was placed with
            EXPECT_EQ(i["image_xscale"], -1);
        }
    }
    EXPECT_EQ(mines, 1);
    EXPECT_EQ(gunners, 1);
}

namespace {

// Parses one record per line, in file order. With every step dumped, entry i is step i + 1. A
// missing file gives an empty list, which the callers' size checks catch; a line that is not JSON
// throws and fails the test.
std::vector<nlohmann::json> dumped(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream f(file);
    for (std::string line; std::getline(f, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Keeps the strings alone, in dump order, so a caller can compare them with a plain list.
std::vector<std::string> texts_of(const nlohmann::json& record) {
    std::vector<std::string> out;
    for (const auto& t : record["texts"]) out.push_back(t["text"]);
    return out;
}

}  // namespace

// The step a room change cuts short draws nothing, and must not show the texts
// of the step before it.
TEST(ReplayDriver, ARoomChangeStepListsOnlyWhatItDrewAndStarted) {
    const test::TempDir scratch("tenebrix-replay-change");
    const fs::path& dir = scratch.path();
    // Two presses of ENTER, held for two steps each. The 640 steps take the run through the three
    // room changes expected below.
    std::ofstream(dir / "in.txt") << "300 ENTER down\n302 ENTER up\n400 ENTER down\n402 ENTER up\n";
    test::Ran r = run("--steps 640 --config-dir " + dir.string() + " --input " + (dir / "in.txt").string() +
                      " --dump " + (dir / "d.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto steps = dumped(dir / "d.jsonl");
    ASSERT_EQ(steps.size(), 640u);
    std::vector<std::string> changes;
    int after_texts = 0;
    // Each record is held against the one before it, so the loop starts at the second; a differing
    // room name marks the step that changed rooms.
    for (size_t i = 1; i < steps.size(); ++i) {
        const std::string from = steps[i - 1]["room"]["name"], to = steps[i]["room"]["name"];
        if (from == to) continue;
        changes.push_back(from + ">" + to);
        // Adds 1 when the step before had texts. Only such changes can expose a stale list, so the
        // total checked below proves the test had something to find.
        after_texts += !texts_of(steps[i - 1]).empty();
        EXPECT_EQ(texts_of(steps[i]), std::vector<std::string>{}) << "step " << i + 1 << " into " << to;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"r_logo>r_title", "r_title>r_cutscene", "r_cutscene>r_stage0a"}));
    EXPECT_EQ(after_texts, 2) << "the title's and the stage card's texts are what a stale list would repeat";
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i]["room"]["name"] == "r_stage0a" && steps[i - 1]["room"]["name"] == "r_cutscene") {
            // Nothing was drawn on this step, yet the music the new room started belongs to it.
            EXPECT_EQ(steps[i]["sounds"], nlohmann::json::array({"bgm_stage0"}));
        }
}

// Entering the room of --room happens before step 1: what it starts is step 1's.
TEST(ReplayDriver, StepOneListsTheMusicTheRoomOfRoomStarted) {
    const test::TempDir scratch("tenebrix-replay-music");
    const struct {
        const char* room;
        const char* music;
    } cases[] = {
        {"r_title", "bgm_title"},
        {"r_stage0a", "bgm_stage0"},
    };
    for (const auto& c : cases) {
        const fs::path dump = scratch.path() / (std::string(c.room) + ".jsonl");
        test::Ran r = run(std::string("--steps 2 --room ") + c.room + " --config-dir " + scratch.str() + " --dump " +
                          dump.string());
        ASSERT_EQ(r.status, 0) << r.out;
        const auto steps = dumped(dump);
        ASSERT_EQ(steps.size(), 2u) << c.room;
        EXPECT_EQ(steps[0]["sounds"], nlohmann::json::array({c.music})) << c.room;
        EXPECT_EQ(steps[1]["sounds"], nlohmann::json::array()) << c.room << ": the music starts once";
    }
}

// Every option the driver takes is in its --help and in the README's table.
TEST(ReplayDriver, HelpAndTheReadmeListEveryOption) {
    const test::TempDir scratch("tenebrix-replay-help");
    const std::string dir = scratch.str();
    std::ofstream(scratch.path() / "in.txt") << "1 A down\n";
    // The options all go into one run, so each value has to suit the others: frame 2 and steps 1,2
    // fit a run of 2 steps, and the input file was written just above.
    const struct {
        const char* option;
        std::string value;
    } options[] = {
        {"--steps", "2"},
        {"--input", dir + "/in.txt"},
        {"--dump", dir + "/d.jsonl"},
        {"--at", "1,2"},
        {"--every", "1"},
        {"--seed", "4"},
        {"--config-dir", dir},
        {"--data-dir", TENEBRIX_SOURCE_DIR "/data"},
        {"--room", "r_sandbox"},
        {"--players", "2"},
        {"--frame", "2=" + dir + "/f.png"},
        {"--place", "o_enemy04:300:208"},
    };
    std::string all;
    for (const auto& o : options) all += std::string(o.option) + " " + o.value + " ";
    test::Ran ran = run(all);
    // Success shows that the table holds no option the driver would refuse, before the two texts
    // are searched for them.
    EXPECT_TRUE(test::exited_with(ran, 0)) << all << " -> " << ran.out;

    test::Ran help = run("--help");
    EXPECT_TRUE(test::exited_with(help, 0));
    std::ifstream f(TENEBRIX_SOURCE_DIR "/tests/README.md");
    std::stringstream text;
    text << f.rdbuf();
    const std::string readme = text.str();
    const size_t from = readme.find("## The replay driver");
    ASSERT_NE(from, std::string::npos);
    // The section runs to the next second-level heading. If it is the last one, find gives npos,
    // and npos - from is still more than the text left, so substr takes everything to the end.
    const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
    for (const auto& o : options) {
        EXPECT_NE(help.out.find(std::string("  ") + o.option + " "), std::string::npos) << o.option << " in --help";
        EXPECT_NE(section.find(std::string("`") + o.option + " "), std::string::npos) << o.option << " in the README";
    }
    // --help and --version print and end, so they could not join the run above and are looked up
    // on their own.
    EXPECT_NE(help.out.find("--help, -h"), std::string::npos);
    EXPECT_NE(help.out.find("  --version "), std::string::npos);
    EXPECT_NE(section.find("`--version`"), std::string::npos);
}
