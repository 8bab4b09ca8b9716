/*
 * Checks two choices made at start-up: which folder the game data is taken from, and whether the
 * video driver in use means there is no display. The data tests build a throwaway program folder,
 * add or remove objects.json in it and compare the path and the error that find_data_dir returns.
 * The option, the variable's value and the program's folder go in as arguments, so the tests
 * change no environment. no_display_reason likewise gets the driver's name and the one asked for
 * as strings.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "platform/data_dir.h"
#include "platform/display.h"
#include "support/scratch.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// A program's folder as an install lays it out, data placed where the test asks.
struct Layout {
    // Has to stay first: members are initialised in the order they are declared, and the paths
    // below are built from root.
    test::TempDir root{"tenebrix-data-dir"};
    fs::path program = root.path() / "usr" / "bin";
    fs::path build_data = program / "data";
    // Tidied as text only, so this works before the folder exists. The tests compare path strings,
    // and another spelling of the same folder would fail them.
    fs::path installed = (program / kInstalledData).lexically_normal();
    Layout() { fs::create_directories(program); }
    static void hold_data(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "objects.json") << "{}";
    }
    std::string program_dir() const { return program.string() + "/"; }
};

}  // namespace

TEST(DataDir, TheBuildsDataBesideTheProgramComesBeforeTheInstalledData) {
    Layout l;
    Layout::hold_data(l.installed);
    EXPECT_EQ(find_data_dir("", nullptr, l.program_dir()).dir, l.installed.string());
    Layout::hold_data(l.build_data);
    EXPECT_EQ(find_data_dir("", nullptr, l.program_dir()).dir, l.build_data.string());
    // A folder named data that holds no game data is passed over.
    fs::remove(l.build_data / "objects.json");
    EXPECT_EQ(find_data_dir("", nullptr, l.program_dir()).dir, l.installed.string());
}

TEST(DataDir, AFolderAskedForIsTheOnlyOneTried) {
    Layout l;
    Layout::hold_data(l.build_data);
    const fs::path mine = l.root.path() / "mine";
    Layout::hold_data(mine);
    // Not created, so asking for it must fail even though build_data holds usable data.
    const std::string missing = (l.root.path() / "nowhere").string();
    struct Case {
        std::string asked;
        const char* variable;
        std::string found, names;
    };
    // clang-format off
    const Case cases[] = {
        {mine.string(), nullptr, mine.string(), ""},
        {"", mine.c_str(), mine.string(), ""},
        {"", "", l.build_data.string(), ""},                            // an empty variable is unset
        {mine.string(), missing.c_str(), mine.string(), ""},            // the option before the variable
        {missing, mine.c_str(), "", missing + " (--data-dir)"},         // and never past it to another place
        {"", missing.c_str(), "", missing + " (TENEBRIX_DATA_DIR)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + " / " + (c.variable ? c.variable : "unset"));
        const DataSearch s = find_data_dir(c.asked, c.variable, l.program_dir());
        EXPECT_EQ(s.dir, c.found);
        if (!c.names.empty()) {
            // The semicolon straight after the name pins the list to that one place.
            EXPECT_NE(s.error.find("looked in " + c.names + ";"), std::string::npos) << s.error;
            EXPECT_EQ(s.error.find(l.build_data.string()), std::string::npos) << s.error;
        }
    }
    // Given as a folder, it goes to the loader even without an object table,
    // so that the loader names the file at fault.
    fs::remove(mine / "objects.json");
    EXPECT_EQ(find_data_dir(mine.string(), nullptr, l.program_dir()).dir, mine.string());
}

TEST(DataDir, WithNoDataAnywhereOneLineNamesEveryPlaceTriedAndWhatToDo) {
    Layout l;
    const DataSearch s = find_data_dir("", nullptr, l.program_dir());
    EXPECT_EQ(s.dir, "");
    // Both places stand in the order they are tried, each with its reason in brackets.
    EXPECT_NE(s.error.find(l.build_data.string() + " (beside the program), " + l.installed.string() + " (installed)"),
              std::string::npos)
        << s.error;
    EXPECT_NE(s.error.find("--data-dir DIR or TENEBRIX_DATA_DIR"), std::string::npos) << s.error;
    EXPECT_EQ(s.error.find('\n'), std::string::npos);
}

TEST(Display, OnlyADriverThatDrawsNowhereAndWasNotAskedForMeansNoDisplay) {
    struct Case {
        const char* driver;
        const char* asked;
        bool no_display;
    };
    // clang-format off
    const Case cases[] = {
        {"x11", nullptr, false},        {"wayland", nullptr, false},     {"KMSDRM", nullptr, false},
        {"offscreen", nullptr, true},   {"dummy", nullptr, true},        {"offscreen", "x11", true},
        {"offscreen", "offscreen", false}, {"dummy", "DUMMY", false},    {"dummy", "x11, dummy", false},
        {"offscreen", "offscreenx", true}, {"dummy", "", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " asked " + (c.asked ? c.asked : "(unset)"));
        // An empty string counts as not asked. Names match whole and without regard to case:
        // offscreenx does not ask for offscreen, while "x11, dummy" asks for dummy as one item of
        // a list.
        const auto why = no_display_reason(c.driver, c.asked);
        EXPECT_EQ(why.has_value(), c.no_display);
        if (why) {
            EXPECT_TRUE(why->starts_with("no display")) << *why;
            EXPECT_EQ(why->find('\n'), std::string::npos);
        }
    }
}
