/*
 * Checks the key-file code at two levels. The IniText tests work on strings: IniFile::parse builds
 * a document, value and set read and change it, and text gives it back with untouched lines kept.
 * The IniFiles tests go through the disk with ini_open, reads or writes, then ini_close, whose
 * result tells whether the round ended well. The open document is shared state outside the
 * fixture, so it has to be closed between rounds, and a write reaches the disk at the close.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ini.h"
#include "support/scratch.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Binary mode hands line ends over unchanged, so comparisons are exact to the byte. A file that
// cannot be opened reads as an empty string.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is flushed before the next call opens the same path.
void write_all(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A fresh config folder per test.
class IniFiles : public ::testing::Test {
protected:
    // Ends a round that a failed assertion cut short, so the next test does not start with a
    // document still open. It runs before the members are destroyed.
    void TearDown() override { ini_close(); }   // before the folder goes
    test::ConfigDir config;
    // Both are initialised from config, so config has to stay declared above them.
    const fs::path dir = config.path(), cfg = config.file();
};

TEST(IniText, ReadsSectionsEntriesAndIgnoresJunk) {
    // The broken header opens no section, so LEFT after it still belongs to KEYS. Of two LEFT
    // lines the first wins, 65 over 99, and the UP=1 in the second KEYS block loses to 87.000000
    // in the same way. Blanks and quotes around a value are dropped, and so are the blanks inside
    // "[ PADS ]" and the text after it.
    IniFile ini = IniFile::parse(
        "\xEF\xBB\xBF; written by hand\r\n"
        "orphan=1\n"
        "[KEYS]\r\n"
        "  UP = 87.000000  \r\n"
        "DOWN=\"83\"\n"
        "garbage line without equals\n"
        "[broken header\n"
        "=5\n"
        "# LEFT=1\n"
        "LEFT=65\n"
        "LEFT=99\n"
        "[ PADS ] trailing\n"
        "JUMP=32769\n"
        "[KEYS]\n"
        "RIGHT=68\n"
        "UP=1\n");
    // An absent entry is nullopt, which keeps it distinct from an entry whose value is empty.
    struct Case { const char* section; const char* key; std::optional<std::string> value; };
    const Case cases[] = {
        {"KEYS", "UP", "87.000000"}, {"KEYS", "DOWN", "83"}, {"KEYS", "LEFT", "65"},
        {"KEYS", "RIGHT", "68"},  // a repeated section is searched too
        {"PADS", "JUMP", "32769"}, {"KEYS", "JUMP", std::nullopt}, {"keys", "UP", std::nullopt},
        {"", "orphan", std::nullopt}, {"KEYS", "", std::nullopt}, {"KEYS", "# LEFT", std::nullopt},
        {"KEYS", "[broken header", std::nullopt}, {"NONE", "UP", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniText, WritingKeepsEverythingElse) {
    const std::string text =
        "; comment\n"
        "[KEYS]\n"
        "UP=87.000000\n"
        "junk\n"
        "DOWN=83.000000\n"
        "\n"
        "[PADS]\n"
        "JUMP=32769.000000\n";
    IniFile ini = IniFile::parse(text);
    // Parsing alone must not tidy anything: junk, comments and the blank line come back as they
    // were.
    EXPECT_EQ(ini.text(), text);
    EXPECT_TRUE(ini.set("KEYS", "DOWN", "40.000000"));
    // A new key goes below the last entry of its section and above the blank line that ends it, so
    // the gap before [PADS] survives.
    EXPECT_TRUE(ini.set("KEYS", "LEFT", "65.000000"));
    // A section that does not exist yet is added at the end of the text.
    EXPECT_TRUE(ini.set("OTHER", "X", "1.000000"));
    EXPECT_EQ(ini.text(),
              "; comment\n"
              "[KEYS]\n"
              "UP=87.000000\n"
              "junk\n"
              "DOWN=40.000000\n"
              "LEFT=65.000000\n"
              "\n"
              "[PADS]\n"
              "JUMP=32769.000000\n"
              "[OTHER]\n"
              "X=1.000000\n");
    // What cannot be written back as a section or entry is refused.
    for (auto [s, k, v] : {std::tuple{"KEYS", "A=B", "1"}, {"KE]YS", "A", "1"}, {"KEYS", "A\nB", "1"},
                           {"KEYS", "A", "1\n[PADS]"}, {"", "A", "1"}, {"KEYS", "", "1"},
                           {"KEYS", " A", "1"}, {"KEYS", ";A", "1"}, {"KEYS", "[A", "1"}})
        EXPECT_FALSE(ini.set(s, k, v)) << s << "/" << k << "/" << v;
    // After the refused calls the text must still parse back to itself, which a stray line break
    // or bracket let into a name or value could upset.
    EXPECT_EQ(IniFile::parse(ini.text()).text(), ini.text());

    // Line ends and marks of any kind come out as text that reads back the same.
    for (const char* odd : {"a\r\r\n[K]\r", "\xEF\xBB\xBF\xEF\xBB\xBFx=1", "[K]\nx=1\r\r", "no newline"}) {
        // The first pass may change the odd input; only the second has to leave the text alone.
        std::string once = IniFile::parse(odd).text();
        EXPECT_EQ(IniFile::parse(once).text(), once) << odd;
    }
}

TEST(IniText, NumbersReadAndWritten) {
    // The whole trimmed text has to be a decimal number, so "12abc", "1,5" and "0x10" give 0
    // rather than a leading part. Anything not finite gives 0 too, including 1e400, which
    // overflows a double. Finite values are held within 2^53 either way, so 1e300 becomes
    // 9007199254740992.
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"87.000000", 87}, {"75.9", 75.9}, {"-3.5", -3.5}, {" 12 ", 12}, {"\"98\"", 98}, {"+5", 5},
        {"1e3", 1000}, {"abc", 0}, {"12abc", 0}, {"", 0}, {"1,5", 0}, {"0x10", 0}, {"--1", 0},
        {"nan", 0}, {"-inf", 0}, {"inf", 0}, {"1e400", 0},
        {"1e300", 9007199254740992.0}, {"-1e300", -9007199254740992.0},
    };
    for (const Case& c : cases) EXPECT_EQ(ini_parse_real(c.text), c.value) << c.text;

    // Output has six decimals, rounded: 0.1234567 becomes 0.123457. Negative zero loses its sign,
    // and NaN and infinity are written as zero, so the text is always a number the reader accepts.
    struct Out { double value; const char* text; };
    const Out outs[] = {{87, "87.000000"}, {32769, "32769.000000"}, {-3.5, "-3.500000"},
                        {0.1234567, "0.123457"}, {-0.0, "0.000000"}, {NAN, "0.000000"},
                        {INFINITY, "0.000000"}};
    for (const Out& o : outs) EXPECT_EQ(ini_format_real(o.value), o.text) << o.value;
}

TEST_F(IniFiles, MissingFileGivesDefaultsAndReadingNeverWrites) {
    // Opening succeeds without a file, and closing with nothing written must not create one.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    EXPECT_TRUE(ini_close());
    EXPECT_FALSE(fs::exists(cfg));

    write_all(cfg, "[KEYS]\nUP=75.9\nDOWN=-3.5\nLEFT=abc\n");
    // Equal contents would not reveal a rewrite with the same bytes, so the time is compared as
    // well.
    auto before = fs::last_write_time(cfg);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 75.9);
    EXPECT_EQ(ini_read_real("KEYS", "DOWN", 83), -3.5);
    // The default is for a missing key only: LEFT is present, so its bad value gives 0 and not 65.
    EXPECT_EQ(ini_read_real("KEYS", "LEFT", 65), 0);  // not a number
    EXPECT_EQ(ini_read_real("PADS", "JUMP", 32769), 32769);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(read_all(cfg), "[KEYS]\nUP=75.9\nDOWN=-3.5\nLEFT=abc\n");
    EXPECT_EQ(fs::last_write_time(cfg), before);

    // With nothing open, reads give the default and writes go nowhere.
    EXPECT_EQ(ini_read_real("KEYS", "UP", 5), 5);
    ini_write_real("KEYS", "UP", 1);
    // Closing with nothing open reports false, which also shows that the write above opened
    // nothing.
    EXPECT_FALSE(ini_close());
}

TEST_F(IniFiles, SaveKeepsTheOtherSection) {
    const std::string keys = "; my keys\n[KEYS]\nUP=38.000000\nDOWN=40.000000\n";
    write_all(cfg, keys);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("PADS", "ATTACK", 32771);
    ini_write_real("PADS", "JUMP", 32769);
    ASSERT_TRUE(ini_close());
    // The old text stays as the exact start of the file, comment included, and new entries follow
    // in the order they were written.
    EXPECT_EQ(read_all(cfg), keys + "[PADS]\nATTACK=32771.000000\nJUMP=32769.000000\n");

    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("KEYS", "UP", 87);
    ASSERT_TRUE(ini_close());
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    // The defaults here are 0, which matches none of the expected values, so each result has to
    // come from the file.
    EXPECT_EQ(ini_read_real("KEYS", "UP", 0), 87);
    EXPECT_EQ(ini_read_real("KEYS", "DOWN", 0), 40);
    EXPECT_EQ(ini_read_real("PADS", "JUMP", 0), 32769);
    EXPECT_TRUE(ini_close());

    // No temporary file is left beside it.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(IniFiles, OnlyPlainFileNamesOpen) {
    fs::create_directory(dir / "sub");
    // Both kinds of slash are refused, and so is a double dot inside an otherwise plain name.
    // After a refusal the calls act as if nothing is open: the default comes back, the write is
    // dropped and the close fails.
    for (const char* name : {"../Tenebrix.cfg", "sub/Tenebrix.cfg", "sub\\x", "..", ".", "", "a..b"}) {
        EXPECT_FALSE(ini_open(name)) << name;
        EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
        ini_write_real("KEYS", "UP", 1);
        EXPECT_FALSE(ini_close()) << name;
    }
    // The explicit length keeps the zero byte in the name; built from a plain C string the view
    // would end after "a".
    EXPECT_FALSE(ini_open(std::string_view("a\0b", 3)));
    ini_close();
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "Tenebrix.cfg"));
}

TEST_F(IniFiles, FailedSaveReportsAndKeepsTheOldFile) {
    // A folder that cannot be made: a file stands where it would be.
    write_all(dir / "blocked", "not a folder");
    set_config_dir((dir / "blocked" / "cfg").string());
    // Opening still succeeds, since a missing file is no error; the trouble shows only when the
    // close tries to save.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("KEYS", "UP", 87);
    EXPECT_FALSE(ini_close());
    EXPECT_EQ(read_all(dir / "blocked"), "not a folder");

    // The disk refusing the new file halfway: the old one stays whole.
    set_config_dir(dir.string());
    const std::string old = "[KEYS]\nUP=38.000000\n[PADS]\nJUMP=32770.000000\n";
    write_all(cfg, old);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    // These entries come to nearly 3000 bytes, far past the 64 allowed below, while the old file
    // is only 45 bytes long.
    for (int i = 0; i < 200; ++i) ini_write_real("KEYS", "K" + std::to_string(i), i);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the save can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard one
    // again.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit is restored, so that the test's own output
    // does not run into it.
    bool ok = ini_close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read_all(cfg), old);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 2);  // the old file and "blocked": no temporary left
}

TEST_F(IniFiles, AnUnreadableFileIsNotSavedOver) {
    fs::create_directory(cfg);  // something is there, but no file to read
    fs::create_directory(cfg / "inside");
    // Opening succeeds here too, but the document remembers that something unreadable is in the
    // way, so the close refuses to save.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    ini_write_real("KEYS", "UP", 38);
    EXPECT_FALSE(ini_close());
    EXPECT_TRUE(fs::is_directory(cfg / "inside"));
}

TEST_F(IniFiles, AFileOverOneMiBIsNeitherReadNorSavedOver) {
    // The keys first, then blank lines past the limit: nothing of it is taken.
    const std::string big = "[KEYS]\nUP=38.000000\n" + std::string(1 << 20, '\n');
    write_all(cfg, big);
    // The capture spans open and close, so the message counts whichever of them prints it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    ini_write_real("KEYS", "UP", 40);
    EXPECT_FALSE(ini_close());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than the 1 MiB a key file may hold"), std::string::npos) << said;
    EXPECT_NE(said.find(cfg.string()), std::string::npos) << said;
    EXPECT_EQ(read_all(cfg), big);

    // Up to the limit it is a key file like any other.
    const std::string most = "[KEYS]\nUP=38.000000\n" + std::string((1 << 20) - 20, '\n');
    ASSERT_EQ(most.size(), size_t(1) << 20);
    write_all(cfg, most);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 38);
    ini_write_real("KEYS", "UP", 40);
    EXPECT_TRUE(ini_close());
    // 40.000000 is as long as 38.000000, so the saved file is still exactly at the limit.
    EXPECT_EQ(read_all(cfg), "[KEYS]\nUP=40.000000\n" + std::string((1 << 20) - 20, '\n'));
}

TEST_F(IniFiles, SaveKeepsPermissionsLinksAndClearsStaleTemporaries) {
    // An ASSERT returns from the enclosing function, which here is the lambda: a failure ends this
    // save, not the whole test.
    auto save = [](double up) {
        ASSERT_TRUE(ini_open("Tenebrix.cfg"));
        ini_write_real("KEYS", "UP", up);
        ASSERT_TRUE(ini_close());
    };
    write_all(cfg, "[KEYS]\nUP=38.000000\n");
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    save(40);
    // A save keeps the mode of the file it replaces, so a file private to its owner does not
    // become readable by others.
    EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_all(cfg), "[KEYS]\nUP=40.000000\n");
    fs::remove(cfg);
    save(41);
    EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << "a new file as before";

    // Through a link, relative or not, to the file it names; the link stays.
    const test::TempDir elsewhere("tenebrix-cfg-target");
    const fs::path target = elsewhere.path() / "keys.ini";
    for (const fs::path& link_to : {target, fs::relative(target, dir)}) {
        // Removes the link of the previous round, not the file it points to.
        fs::remove(cfg);
        write_all(target, "; mine\n[KEYS]\nUP=38.000000\n");
        fs::create_symlink(link_to, cfg);
        save(42);
        // A save that put its new file at cfg itself would replace the link and leave the target
        // at 38.
        EXPECT_TRUE(fs::is_symlink(cfg)) << link_to;
        EXPECT_EQ(fs::read_symlink(cfg), link_to);
        EXPECT_EQ(read_all(target), "; mine\n[KEYS]\nUP=42.000000\n") << link_to;
    }
    // A link to no file yet makes that file.
    fs::remove(target);
    save(43);
    EXPECT_TRUE(fs::is_symlink(cfg));
    EXPECT_EQ(read_all(target), "[KEYS]\nUP=43.000000\n");

    // Left by saves cut short, beside the link and beside the file; other files stay.
    for (const fs::path& stale : {dir / ".Tenebrix.cfg.a1B2c3", elsewhere.path() / ".keys.ini.XyZ789"}) write_all(stale, "half");
    // Each name misses the pattern in one way: five characters at the end, seven instead of six,
    // no leading dot, or the name of another file.
    for (const fs::path& kept : {dir / ".Tenebrix.cfg.a1B2c", dir / ".Tenebrix.cfg.a1B2c3d", dir / "Tenebrix.cfg.a1B2c3",
                                 dir / ".Other.cfg.a1B2c3"})
        write_all(kept, "mine");
    save(44);
    EXPECT_FALSE(fs::exists(dir / ".Tenebrix.cfg.a1B2c3"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / ".keys.ini.XyZ789"));
    int files = 0;
    // is_regular_file follows links, so the link to the target would be counted without the second
    // test.
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() && !e.is_symlink();
    EXPECT_EQ(files, 4) << "the four that are no temporaries of this file";
    EXPECT_EQ(read_all(target), "[KEYS]\nUP=44.000000\n");
}

}  // namespace
}  // namespace tb
