#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "platform/engine.h"
#include "support/programs.h"
#include "support/scratch.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

EngineOptions real_data() {
    static const test::TempDir config("tenebrix-engine-config");
    EngineOptions o;
    o.data_dir = TENEBRIX_SOURCE_DIR "/data";
    o.font_dir = TENEBRIX_BINARY_DIR;
    o.config_dir = config.str();
    o.seed = 7;
    return o;
}

test::Ran run(const std::string& args) { return test::run_program("tenebrix-replay", args); }

}  // namespace

TEST(Engine, StartsInTheFirstRoomOfTheRealData) {
    Engine e;
    ASSERT_EQ(e.load(real_data()), "");
    e.start();
    EXPECT_EQ(e.world().room_name(), "r_logo");
    for (int i = 0; i < 3; ++i) e.step();
    EXPECT_EQ(e.world().steps(), 3);
}

TEST(Engine, BrokenDataGivesOneMessageNamingTheFile) {
    const test::TempDir scratch("tenebrix-broken-data");
    const fs::path& dir = scratch.path();
    fs::copy(TENEBRIX_SOURCE_DIR "/data", dir, fs::copy_options::recursive);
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
    std::ofstream(bad) << "10 Z down\n12 NOSUCHKEY down\n";
    const struct { std::string args, message; } cases[] = {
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
    };
    for (const auto& c : cases) {
        test::Ran r = run(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " -> " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

// What the run cannot do as asked is an error before or when it happens, never
// a run that ends well having done less.
TEST(ReplayDriver, WhatCannotBeDoneAsAskedFails) {
    const test::TempDir scratch("tenebrix-replay-refused");
    const std::string dir = scratch.str(), steps = "--steps 3 --config-dir " + dir + " ";
    const struct { std::string args, message; } cases[] = {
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
    EXPECT_FALSE(fs::exists(scratch.path() / "f.png"));

    test::Ran fine = run(steps + "--room r_title --frame 3=" + dir + "/f.png");
    EXPECT_TRUE(test::exited_with(fine, 0)) << fine.out;
    EXPECT_TRUE(fs::exists(scratch.path() / "f.png"));
}

TEST(GameProgram, HelpPrintsTheUsageInsteadOfStarting) {
    for (const char* opt : {"--help", "-h"}) {
        test::Ran r = test::run_program("tenebrix", opt);
        EXPECT_TRUE(test::exited_with(r, 0)) << opt;
        EXPECT_TRUE(r.out.starts_with("usage: tenebrix")) << r.out;
    }
    test::Ran r = test::run_program("tenebrix", "--wibble");
    EXPECT_TRUE(test::exited_with(r, 2));
    EXPECT_TRUE(r.out.starts_with("tenebrix: unknown option '--wibble'")) << r.out;
}

TEST(ReplayDriver, DumpsTheChosenStepsRepeatably) {
    const test::TempDir scratch("tenebrix-replay-test");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "in.txt") << "# hold the jump key\n3 Z down\n5 Z up\n";
    auto once = [&](const std::string& name) {
        test::Ran r = run("--steps 6 --every 2 --seed 3 --config-dir " + dir.string() + " --input " + (dir / "in.txt").string() +
                    " --dump " + (dir / name).string());
        EXPECT_EQ(r.status, 0) << r.out;
        std::ifstream f(dir / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    std::string a = once("a.jsonl"), b = once("b.jsonl");
    EXPECT_EQ(a, b);
    std::istringstream lines(a);
    std::vector<long> steps;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        steps.push_back(j["step"]);
        EXPECT_TRUE(j.contains("room") && j.contains("instances") && j.contains("globals") && j.contains("camera"));
    }
    EXPECT_EQ(steps, (std::vector<long>{2, 4, 6}));
}

TEST(ReplayDriver, PlacesObjectsInTheStartRoomAsItsDataWould) {
    const test::TempDir scratch("tenebrix-replay-place");
    const fs::path& dir = scratch.path();
    test::Ran r = run("--steps 2 --at 1 --room r_sandbox --config-dir " + dir.string() + " --place o_enemy04:300:208" +
                " --place o_enemy17:340:207:-1 --dump " + (dir / "d.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream f(dir / "d.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(f, line));
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["room"]["name"], "r_sandbox");
    int mines = 0, gunners = 0;
    for (const auto& i : j["instances"]) {
        const std::string name = i.value("object", "");
        if (name == "o_enemy04") {
            ++mines;
            EXPECT_EQ(i["y"], 207);               // lifted a pixel, as every enemy is
            EXPECT_EQ(i["image_xscale"], 1);
        } else if (name == "o_enemy17") {
            ++gunners;
            EXPECT_EQ(i["x"], 340);           // it keeps the facing it was placed with
            EXPECT_EQ(i["image_xscale"], -1);
        }
    }
    EXPECT_EQ(mines, 1);
    EXPECT_EQ(gunners, 1);
}
