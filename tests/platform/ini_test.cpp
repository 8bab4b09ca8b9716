/*
 * Tests the reading and writing of key files at two levels. The IniText tests work in memory:
 * parsing, changing entries, fitting a size limit and converting numbers. The IniFiles tests go
 * through calls on one current file: ini_open picks it, reads and writes act on it, and ini_close
 * saves what was written and tells whether that worked. They share a fixture with a config folder
 * and inspect what is on disk after failed saves, size limits, killed processes, links and stale
 * temporaries.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/ini.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/scratch.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Replaces the file whole. Binary mode keeps line ends as given, and the stream closes with the
// statement, so the text is on disk before the next call.
void write_all(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A fresh config folder per test.
class IniFiles : public ::testing::Test {
protected:
    // An assertion that stops a test early can leave a file open, and the next test would start
    // with it.
    void TearDown() override { ini_close(); }  // before the folder goes
    // Declared first, since dir and cfg are taken from it.
    test::ConfigDir config;
    const fs::path dir = config.path(), cfg = config.file();
};

TEST(IniText, ReadsSectionsEntriesAndIgnoresJunk) {
    // Good lines are mixed with ones to pass over. The byte order mark and carriage returns are
    // dropped, blanks and a pair of quotes come off values, and the first of two equal keys wins,
    // so LEFT is 65 and not 99. The broken header neither opens a section nor ends KEYS, which is
    // why the LEFT below it is still found there.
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
    // nullopt means the entry is not found. Names are matched by case, and orphan, standing before
    // the first section, cannot be reached through an empty section name.
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // clang-format off
    const Case cases[] = {
        {"KEYS", "UP", "87.000000"}, {"KEYS", "DOWN", "83"}, {"KEYS", "LEFT", "65"},
        {"KEYS", "RIGHT", "68"},  // a repeated section is searched too
        {"PADS", "JUMP", "32769"}, {"KEYS", "JUMP", std::nullopt}, {"keys", "UP", std::nullopt},
        {"", "orphan", std::nullopt}, {"KEYS", "", std::nullopt}, {"KEYS", "# LEFT", std::nullopt},
        {"KEYS", "[broken header", std::nullopt}, {"NONE", "UP", std::nullopt},
    };
    // clang-format on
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
    // Text with nothing changed comes back byte for byte, junk and blank lines included.
    EXPECT_EQ(ini.text(), text);
    // An existing key changes in place. A new one goes after the last entry of its section, ahead
    // of the blank line that follows, and a new section goes to the end of the file.
    EXPECT_TRUE(ini.set("KEYS", "DOWN", "40.000000"));
    EXPECT_TRUE(ini.set("KEYS", "LEFT", "65.000000"));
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
    for (auto [s, k, v] : {std::tuple{"KEYS", "A=B", "1"},
                           {"KE]YS", "A", "1"},
                           {"KEYS", "A\nB", "1"},
                           {"KEYS", "A", "1\n[PADS]"},
                           {"", "A", "1"},
                           {"KEYS", "", "1"},
                           {"KEYS", " A", "1"},
                           {"KEYS", ";A", "1"},
                           {"KEYS", "[A", "1"}})
        EXPECT_FALSE(ini.set(s, k, v)) << s << "/" << k << "/" << v;
    // After changes and refusals alike, parsing the result and writing it out again alters
    // nothing.
    EXPECT_EQ(IniFile::parse(ini.text()).text(), ini.text());

    // Line ends and marks of any kind come out as text that reads back the same.
    for (const char* odd : {"a\r\r\n[K]\r", "\xEF\xBB\xBF\xEF\xBB\xBFx=1", "[K]\nx=1\r\r", "no newline"}) {
        // The first pass may alter the text, so the check is that a second one changes nothing
        // more.
        std::string once = IniFile::parse(odd).text();
        EXPECT_EQ(IniFile::parse(once).text(), once) << odd;
    }
}

TEST(IniText, FittingALimitKeepsWhatReadsFindAndTheEntriesToKeep) {
    const std::string text =
        "; comment\n"
        "orphan=1\n"
        "[KEYS]\n"
        "UP=38.000000\n"
        "junk\n"
        "UP=99\n"
        "\n"
        "[ PADS ] trailing\n"
        "JUMP=32769\n"
        "[KEYS]\n"
        "DOWN=40\n"
        "[EMPTY]\n"
        "[BIG]\n"
        "k0=0\nk1=1\nk2=2\nk3=3\nk4=4\nk5=5\n";
    const IniFile ini = IniFile::parse(text);
    // What reads can reach: the comment, orphan, junk, second UP and empty section are gone, and
    // the two parts of KEYS are joined under one header. It is 82 bytes long and holds 9 entries,
    // the figures behind the limits below.
    const std::string found =
        "[KEYS]\nUP=38.000000\nDOWN=40\n[PADS]\nJUMP=32769\n[BIG]\nk0=0\nk1=1\nk2=2\nk3=3\nk4=4\nk5=5\n";
    // At 72 bytes, keeping k5 drops k3 and k4 instead, 5 bytes each. JUMP with its header takes 18
    // bytes: a limit of 38 leaves 20, exactly the KEYS header and UP; a limit of 20 leaves 2, too
    // few for more; and at 17 even JUMP does not fit. cut counts only entries a read could have
    // found.
    struct Case {
        size_t limit;
        IniFile::Names keep;
        std::optional<std::string> text;
        size_t cut;
    };
    // clang-format off
    const Case cases[] = {
        {text.size(), {}, text, 0},                        // fits: as it is
        {text.size() - 1, {}, found, 0},                   // else only what reads find
        {found.size(), {{"BIG", "k5"}}, found, 0},
        {found.size() - 10, {}, found.substr(0, found.size() - 10), 2},   // the last entries go first
        {found.size() - 10, {{"BIG", "k5"}},                              // unless they are to be kept
         "[KEYS]\nUP=38.000000\nDOWN=40\n[PADS]\nJUMP=32769\n[BIG]\nk0=0\nk1=1\nk2=2\nk5=5\n", 2},
        {20, {{"PADS", "JUMP"}, {"NONE", "X"}}, "[PADS]\nJUMP=32769\n", 8},
        {38, {{"PADS", "JUMP"}}, "[KEYS]\nUP=38.000000\n[PADS]\nJUMP=32769\n", 7},   // what fits of the rest
        {0, {}, "", 9},
        {17, {{"PADS", "JUMP"}}, std::nullopt, 0},   // what is to be kept does not fit
    };
    // clang-format on
    for (const Case& c : cases) {
        std::optional<IniFile::Fitted> f = ini.fitted(c.limit, c.keep);
        ASSERT_EQ(f.has_value(), c.text.has_value()) << c.limit;
        if (!f) continue;
        EXPECT_EQ(f->text, *c.text) << c.limit;
        EXPECT_LE(f->text.size(), c.limit);
        // True whenever the text was over the limit, even if only comments and duplicates went and
        // entries_cut is 0.
        EXPECT_EQ(f->shortened, c.limit < text.size());
        EXPECT_EQ(f->entries_cut, c.cut) << c.limit;
        // Whatever stays reads as it did.
        const IniFile back = IniFile::parse(f->text);
        // An entry may be gone, but one that is left must keep its value. UP would change if its
        // second entry were kept in place of the first.
        for (auto [section, key] :
             {std::pair{"KEYS", "UP"}, {"KEYS", "DOWN"}, {"PADS", "JUMP"}, {"BIG", "k0"}, {"BIG", "k5"}})
            if (auto v = back.value(section, key)) {
                EXPECT_EQ(v, ini.value(section, key)) << section << "/" << key;
            }
    }
}

TEST(IniText, NumbersReadAndWritten) {
    // Apart from blanks and quotes around it, the whole text must be one finite decimal number, or
    // the result is 0: 12abc is not read as 12. Values beyond 2^53 either way are held to
    // 9007199254740992, while 1e400, too large for a double, counts as no number.
    struct Case {
        const char* text;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {"87.000000", 87}, {"75.9", 75.9}, {"-3.5", -3.5}, {" 12 ", 12}, {"\"98\"", 98}, {"+5", 5},
        {"1e3", 1000}, {"abc", 0}, {"12abc", 0}, {"", 0}, {"1,5", 0}, {"0x10", 0}, {"--1", 0},
        {"nan", 0}, {"-inf", 0}, {"inf", 0}, {"1e400", 0},
        {"1e300", 9007199254740992.0}, {"-1e300", -9007199254740992.0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ini_parse_real(c.text), c.value) << c.text;

    // Six decimals, rounded. Minus zero loses its sign, and values that are not finite are written
    // as 0, so no nan or inf gets into the file.
    struct Out {
        double value;
        const char* text;
    };
    const Out outs[] = {{87, "87.000000"},  {32769, "32769.000000"}, {-3.5, "-3.500000"},   {0.1234567, "0.123457"},
                        {-0.0, "0.000000"}, {NAN, "0.000000"},       {INFINITY, "0.000000"}};
    for (const Out& o : outs) EXPECT_EQ(ini_format_real(o.value), o.text) << o.value;
}

TEST_F(IniFiles, MissingFileGivesDefaultsAndReadingNeverWrites) {
    // A file that is not there still opens, and reads as an empty one.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    EXPECT_TRUE(ini_close());
    EXPECT_FALSE(fs::exists(cfg));

    write_all(cfg, "[KEYS]\nUP=75.9\nDOWN=-3.5\nLEFT=abc\n");
    // The time is kept because a save of the same bytes would not show in the text.
    auto before = fs::last_write_time(cfg);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 75.9);
    EXPECT_EQ(ini_read_real("KEYS", "DOWN", 83), -3.5);
    // The default is for absent keys only: a value that is present but unreadable gives 0, not 65.
    EXPECT_EQ(ini_read_real("KEYS", "LEFT", 65), 0);  // not a number
    EXPECT_EQ(ini_read_real("PADS", "JUMP", 32769), 32769);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(test::read_file(cfg), "[KEYS]\nUP=75.9\nDOWN=-3.5\nLEFT=abc\n");
    EXPECT_EQ(fs::last_write_time(cfg), before);

    // With nothing open, reads give the default and writes go nowhere.
    EXPECT_EQ(ini_read_real("KEYS", "UP", 5), 5);
    ini_write_real("KEYS", "UP", 1);
    EXPECT_FALSE(ini_close());
}

TEST_F(IniFiles, SaveKeepsTheOtherSection) {
    const std::string keys = "; my keys\n[KEYS]\nUP=38.000000\nDOWN=40.000000\n";
    write_all(cfg, keys);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("PADS", "ATTACK", 32771);
    ini_write_real("PADS", "JUMP", 32769);
    ASSERT_TRUE(ini_close());
    // The new section and its keys follow in the order they were written, and the comment above
    // KEYS is untouched.
    EXPECT_EQ(test::read_file(cfg), keys + "[PADS]\nATTACK=32771.000000\nJUMP=32769.000000\n");

    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("KEYS", "UP", 87);
    ASSERT_TRUE(ini_close());
    // A fresh opening with defaults of 0, so the values read next can only have come from disk.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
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
    // Separators of either kind are refused, as are the empty name, a lone dot and two dots in a
    // row, even inside a name as in a..b.
    for (const char* name : {"../Tenebrix.cfg", "sub/Tenebrix.cfg", "sub\\x", "..", ".", "", "a..b"}) {
        EXPECT_FALSE(ini_open(name)) << name;
        EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
        ini_write_real("KEYS", "UP", 1);
        // A refused name leaves nothing open, so the write above is lost and the close fails.
        EXPECT_FALSE(ini_close()) << name;
    }
    // The length is given because a plain C string would end at the zero byte and pass as the name
    // a.
    EXPECT_FALSE(ini_open(std::string_view("a\0b", 3)));
    ini_close();
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "Tenebrix.cfg"));
}

TEST_F(IniFiles, FailedSaveReportsAndKeepsTheOldFile) {
    // A folder that cannot be made: a file stands where it would be.
    write_all(dir / "blocked", "not a folder");
    set_config_dir((dir / "blocked" / "cfg").string());
    // Opening still succeeds here; the trouble shows only when closing has to write.
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("KEYS", "UP", 87);
    EXPECT_FALSE(ini_close());
    EXPECT_EQ(test::read_file(dir / "blocked"), "not a folder");

    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "nothing left beside it";
}

// A file-size limit (ulimit -f) stopping the new file halfway. By default the
// signal it raises ends the process; the save must fail as an error instead,
// say so, and leave the old file whole with no temporary beside it.
TEST_F(IniFiles, AFileSizeLimitFailsTheSaveAndTheGameGoesOn) {
    const std::string old = "[KEYS]\nUP=38.000000\n[PADS]\nJUMP=32770.000000\n";
    write_all(cfg, old);
    // A child process takes the limit, which would otherwise stay with the test program. Its exit
    // code tells which step went wrong, 10 to 13, or 0 for none.
    test::Ran r = test::run_forked([] {
        std::signal(SIGXFSZ, SIG_DFL);
        // The old file's 45 bytes are within this limit, but the 200 new entries need at least 12
        // bytes each, so the save is bound to hit it.
        rlimit small{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        if (!ini_open("Tenebrix.cfg")) return 11;
        for (int i = 0; i < 200; ++i) ini_write_real("KEYS", "K" + std::to_string(i), i);
        if (ini_close()) return 12;
        // The word struct is needed because sigaction is also a function. Passing null as the new
        // action only asks for the current one.
        struct sigaction after {};
        sigaction(SIGXFSZ, nullptr, &after);
        return after.sa_handler == SIG_DFL ? 0 : 13;  // and the program's own handling is back
    });
    EXPECT_TRUE(test::exited_with(r, 0)) << "status " << r.status << ": " << r.out;
    EXPECT_NE(r.out.find("Tenebrix: could not save " + cfg.string() + ": File too large"), std::string::npos) << r.out;
    EXPECT_EQ(test::read_file(cfg), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

// Saves killed at any moment leave the old file or the new one, never a part,
// and the next save clears the temporaries they left.
TEST_F(IniFiles, SavesKilledAtAnyMomentLeaveTheOldFileOrTheNew) {
    const std::string padding = "; " + std::string(20000, 'x') + "\n";  // long enough to be cut mid-write
    // The two differ only in the value of UP and are equally long, so a file cut short matches
    // neither.
    const std::string a = padding + "[KEYS]\nUP=38.000000\n", b = padding + "[KEYS]\nUP=40.000000\n";
    write_all(cfg, a);
    // A fixed seed repeats the same waits, though where each kill lands in a save still varies.
    std::mt19937 gen(7);
    for (int kill_no = 0; kill_no < 200; ++kill_no) {
        // Empties the output buffers first; the child would otherwise get a copy of what is
        // waiting in them and could print it again.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // Saves 40 and 38 in turn until killed. The loop has no way out, so the child does not
            // run on into the rest of the test.
            for (int i = 0;; ++i) {
                ini_open("Tenebrix.cfg");
                ini_write_real("KEYS", "UP", i % 2 ? 38 : 40);
                ini_close();
            }
        }
        // Has to come before kill: a failed fork gives -1, and kill with -1 signals every process
        // it may reach.
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 3000)(gen)));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so that it cannot change the file while it is
        // being read.
        waitpid(pid, nullptr, 0);
        const std::string now = test::read_file(cfg);
        ASSERT_TRUE(now == a || now == b) << "after kill " << kill_no << ": " << now.size() << " bytes";
    }
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    ini_write_real("KEYS", "UP", 41);
    ASSERT_TRUE(ini_close());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "temporaries cleared";
}

TEST_F(IniFiles, AnUnreadableFileIsNotSavedOver) {
    fs::create_directory(cfg);  // something is there, but no file to read
    // Something inside, so that replacing or removing the folder would be noticed.
    fs::create_directory(cfg / "inside");
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    ini_write_real("KEYS", "UP", 38);
    // Getting defaults above does not mean there is nothing to lose: a close after a write must
    // refuse to replace what could not be read.
    EXPECT_FALSE(ini_close());
    EXPECT_TRUE(fs::is_directory(cfg / "inside"));
}

TEST_F(IniFiles, AFileOverOneMiBIsNeitherReadNorSavedOver) {
    // The keys first, then blank lines past the limit: nothing of it is taken.
    const std::string big = "[KEYS]\nUP=38.000000\n" + std::string(1 << 20, '\n');
    write_all(cfg, big);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    // 87 is the default; 38 would mean that the start of the file had been used.
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 87);
    ini_write_real("KEYS", "UP", 40);
    EXPECT_FALSE(ini_close());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than the 1 MiB a key file may hold"), std::string::npos) << said;
    EXPECT_NE(said.find(cfg.string()), std::string::npos) << said;
    EXPECT_EQ(test::read_file(cfg), big);

    // Up to the limit it is a key file like any other.
    const std::string most = "[KEYS]\nUP=38.000000\n" + std::string((1 << 20) - 20, '\n');
    // The limit itself is allowed: 20 bytes of keys and 1048556 newlines.
    ASSERT_EQ(most.size(), size_t(1) << 20);
    write_all(cfg, most);
    ASSERT_TRUE(ini_open("Tenebrix.cfg"));
    EXPECT_EQ(ini_read_real("KEYS", "UP", 87), 38);
    // 40.000000 is as long as the 38.000000 it replaces, so the saved file is again exactly at the
    // limit and nothing has to be cut.
    ini_write_real("KEYS", "UP", 40);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(test::read_file(cfg), "[KEYS]\nUP=40.000000\n" + std::string((1 << 20) - 20, '\n'));
}

// A file within the limit that a save would take past it: the save keeps the
// file readable, with the bindings, what the game read and wrote, whole.
TEST_F(IniFiles, ASaveNeverWritesAFileTheNextStartRefuses) {
    const char* keys[] = {"UP", "DOWN", "LEFT", "RIGHT", "JUMP"};
    const std::string pads = "[PADS]\nJUMP=32769.000000\nATTACK=32771.000000\n";
    // Adds more(0), more(1) and so on until the next line would take the text past 1 MiB, and
    // returns it without that line. The result is at or just under the limit, so the few entries
    // saved later push it over.
    auto up_to_the_limit = [](std::string text, auto&& more) {
        for (long i = 0;; ++i) {
            std::string line = more(i);
            if (text.size() + line.size() > size_t(1) << 20) return text;
            text += line;
        }
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a mebibyte of blank lines", std::string(size_t(1) << 20, '\n')},
        {"the pads behind comments", up_to_the_limit("", [](long) { return std::string("; x\n"); }) + pads},
        {"a large section before the pads",
         up_to_the_limit("[JUNK]\n", [](long i) { return "k" + std::to_string(i) + "=1\n"; }) + pads},
        {"many small sections after the pads",
         up_to_the_limit(pads, [](long i) { return "[S" + std::to_string(i) + "]\nx=1\n"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        // Pads put on after the filling can take the text up to 45 bytes over, so that much goes
        // from the front.
        if (text.size() > size_t(1) << 20) text.erase(0, text.size() - (size_t(1) << 20));  // the pads stay at the end
        ASSERT_LE(text.size(), size_t(1) << 20);
        write_all(cfg, text);
        // As the game starts: every binding read; then the keys changed and saved.
        ASSERT_TRUE(ini_open("Tenebrix.cfg"));
        for (const char* k : keys) ini_read_real("KEYS", k, 1);
        // The case of blank lines has no pads, so there the default of 0 comes back.
        EXPECT_EQ(ini_read_real("PADS", "JUMP", 0), text.find(pads) != std::string::npos ? 32769 : 0);
        ini_read_real("PADS", "ATTACK", 0);
        EXPECT_TRUE(ini_close());
        // The first save has to shorten the file and say so. The second starts from the shortened
        // file and must lose no binding either; whether it prints a message is left open.
        for (int save = 0; save < 2; ++save) {
            testing::internal::CaptureStderr();
            ASSERT_TRUE(ini_open("Tenebrix.cfg"));
            // Only KEYS is written here. The pads, read earlier but not written, must come through
            // the shortening as well.
            for (int i = 0; i < 5; ++i) ini_write_real("KEYS", keys[i], 100 + 10 * save + i);
            EXPECT_TRUE(ini_close());
            const std::string said = testing::internal::GetCapturedStderr();
            if (save == 0) {
                EXPECT_NE(said.find("shortening " + cfg.string() + ": it would outgrow"), std::string::npos) << said;
            }
            EXPECT_LE(fs::file_size(cfg), uintmax_t(1) << 20);

            testing::internal::CaptureStderr();
            ASSERT_TRUE(ini_open("Tenebrix.cfg"));
            // 100 to 104 after the first save and 110 to 114 after the second, so values left over
            // from the earlier save would show.
            for (int i = 0; i < 5; ++i) EXPECT_EQ(ini_read_real("KEYS", keys[i], 0), 100 + 10 * save + i) << keys[i];
            if (text.find(pads) != std::string::npos) {
                EXPECT_EQ(ini_read_real("PADS", "JUMP", 0), 32769);
                EXPECT_EQ(ini_read_real("PADS", "ATTACK", 0), 32771);
            }
            EXPECT_TRUE(ini_close());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "read as it is";
        }
    }
}

TEST_F(IniFiles, SaveKeepsPermissionsLinksAndClearsStaleTemporaries) {
    // A failed ASSERT leaves only this lambda, so the checks after the call still run.
    auto save = [](double up) {
        ASSERT_TRUE(ini_open("Tenebrix.cfg"));
        ini_write_real("KEYS", "UP", up);
        ASSERT_TRUE(ini_close());
    };
    write_all(cfg, "[KEYS]\nUP=38.000000\n");
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    save(40);
    // The save must carry over the old file's mode, 0600 here, instead of giving it that of a new
    // file.
    EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::read_file(cfg), "[KEYS]\nUP=40.000000\n");
    // Without an old file there is no mode to carry over, and the new one is expected to be 0644.
    fs::remove(cfg);
    save(41);
    EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << "a new file as before";

    // Through a link, relative or not, to the file it names; the link stays.
    const test::TempDir elsewhere("tenebrix-cfg-target");
    // Its name differs from the link's, so temporaries made beside it are named after keys.ini and
    // not after Tenebrix.cfg.
    const fs::path target = elsewhere.path() / "keys.ini";
    // A relative link is resolved from the folder it stands in, not from the current directory,
    // and the save has to do the same to find the target.
    for (const fs::path& link_to : {target, fs::relative(target, dir)}) {
        // On the second pass this removes the link itself, not the file it names.
        fs::remove(cfg);
        write_all(target, "; mine\n[KEYS]\nUP=38.000000\n");
        fs::create_symlink(link_to, cfg);
        save(42);
        EXPECT_TRUE(fs::is_symlink(cfg)) << link_to;
        EXPECT_EQ(fs::read_symlink(cfg), link_to);
        EXPECT_EQ(test::read_file(target), "; mine\n[KEYS]\nUP=42.000000\n") << link_to;
    }
    // A link to no file yet makes that file.
    fs::remove(target);
    // The link now points at nothing. The save has to create the file at its far end rather than
    // put a plain file in the link's place.
    save(43);
    EXPECT_TRUE(fs::is_symlink(cfg));
    EXPECT_EQ(test::read_file(target), "[KEYS]\nUP=43.000000\n");

    // Left by saves cut short, beside the link and beside the file. Nothing
    // else goes, however like a temporary it looks: a person's backups, the
    // names of older versions' temporaries, near misses, what is no file.
    const std::string temp = ".Tenebrix.cfg~tenebrix-temp~";
    for (const fs::path& stale : {dir / (temp + "a1B2c3"), elsewhere.path() / ".keys.ini~tenebrix-temp~XyZ789"})
        write_all(stale, "half");
    // clang-format off
    const std::vector<std::string> kept = {
        ".Tenebrix.cfg.backup", ".Tenebrix.cfg.2024v1", ".Tenebrix.cfg.a1B2c3", ".Tenebrix.cfg.old", "Tenebrix.cfg.bak",
        temp + "a1B2c", temp + "a1B2c3d", temp + "a1B2c-", temp + "a1B2c3.bak", "." + temp + "a1B2c3",
        ".Other.cfg~tenebrix-temp~a1B2c3", temp.substr(1) + "a1B2c3",
    };
    // clang-format on
    for (const std::string& name : kept) write_all(dir / name, "mine");
    // This name and the link's below fit the pattern exactly; they must stay because one is a
    // folder and the other a link.
    fs::create_directory(dir / (temp + "d1R2x3"));
    fs::create_symlink(target, dir / (temp + "l1N2k3"));
    save(44);
    EXPECT_FALSE(fs::exists(dir / (temp + "a1B2c3")));
    EXPECT_FALSE(fs::exists(elsewhere.path() / ".keys.ini~tenebrix-temp~XyZ789"));
    for (const std::string& name : kept) EXPECT_EQ(test::read_file(dir / name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(dir / (temp + "d1R2x3")));
    EXPECT_TRUE(fs::is_symlink(dir / (temp + "l1N2k3")));
    int files = 0;
    // is_regular_file follows links, so links are left out by hand. Otherwise Tenebrix.cfg, itself
    // a link to a regular file, would be counted.
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() && !e.is_symlink();
    EXPECT_EQ(size_t(files), kept.size()) << "no temporary of this save either";
    EXPECT_EQ(test::read_file(target), "[KEYS]\nUP=44.000000\n");
}

}  // namespace
}  // namespace tb
