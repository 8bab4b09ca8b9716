/*
 * Checks that text becomes a number only when all of it is one, and that an output file is either
 * replaced whole or left as it was. The file tests work in a scratch directory and judge the
 * result from outside: by the target's content, its permissions and the number of directory
 * entries, where a second entry is a temporary. Cases that change process limits or end the
 * program run in a forked child, whose exit status and output the parent then checks.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/output_file.h"
#include "platform/parse_number.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/scratch.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Counts direct entries only, without descending, so a leftover temporary beside the target shows
// up as one too many.
size_t entries(const fs::path& dir) {
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The accepted maximum, 2^63 - 1, takes a 64-bit long; the next case is one above it and must be
// refused.
TEST(ParseNumber, WholeNumbersAreReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<long> value;
    };
    // clang-format off
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"-7", -7}, {"9223372036854775807", 9223372036854775807L},
        {"9223372036854775808", std::nullopt}, {"99999999999999999999", std::nullopt}, {"", std::nullopt},
        {" 5", std::nullopt}, {"5 ", std::nullopt}, {"+5", std::nullopt}, {"5x", std::nullopt}, {"0x10", std::nullopt},
        {"1e3", std::nullopt}, {"2.0", std::nullopt}, {"-", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(parse_whole<long>(c.text), c.value) << c.text;
    // Out of the range asked for, or of the type: no number, never a wrapped one.
    EXPECT_EQ(parse_whole<int>("2147483648"), std::nullopt);
    // 2^32 + 1: cut down to 32 bits this would pass as 1.
    EXPECT_EQ(parse_whole<int>("4294967297"), std::nullopt);
    // Both bounds are inclusive: with 1 to 2 asked for, 3 is refused and 2 is taken.
    EXPECT_EQ(parse_whole<int>("3", 1, 2), std::nullopt);
    EXPECT_EQ(parse_whole<int>("2", 1, 2), 2);
    EXPECT_EQ(parse_whole<long>("-1", 0), std::nullopt);
    EXPECT_EQ(parse_whole<uint64_t>("18446744073709551615"), UINT64_MAX);
    // The strtoull family accepts a minus sign and wraps this to UINT64_MAX, the very value
    // accepted above.
    EXPECT_EQ(parse_whole<uint64_t>("-1"), std::nullopt);

    // Stricter than strtod, which takes "inf", "nan", hexadecimal, a leading space and a plus
    // sign; "1e400" is well formed but beyond a double.
    struct Real {
        const char* text;
        std::optional<double> value;
    };
    // clang-format off
    const Real reals[] = {
        {"-0.6", -0.6}, {"1e3", 1000}, {"300", 300}, {".5", 0.5}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e400", std::nullopt}, {"", std::nullopt}, {"1,5", std::nullopt}, {" 1", std::nullopt}, {"0x10", std::nullopt},
        {"+1", std::nullopt},
    };
    // clang-format on
    for (const Real& r : reals) EXPECT_EQ(parse_real(r.text), r.value) << r.text;
}

TEST(OutputFile, ReplacesTheFileWholeOrLeavesItAsItWas) {
    const test::TempDir scratch("tenebrix-output");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "out.txt";
    std::ofstream(file) << "old";
    // Narrower than the usual mode of a new file, so the check after commit can tell that the mode
    // was carried over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    {  // Dropped unfinished: the old file and nothing else.
        // The scope ends without a commit, so the destructor has to remove the temporary.
        OutputFile out;
        ASSERT_TRUE(out.open(file));
        ASSERT_TRUE(out.write("new"));
        EXPECT_EQ(entries(dir), 2u) << "the temporary";
    }
    EXPECT_EQ(test::read_file(file), "old");
    EXPECT_EQ(entries(dir), 1u);

    // Finished: the new bytes, with the old file's permissions; large writes too.
    const std::string big(300000, 'b');
    OutputFile out;
    ASSERT_TRUE(out.open(file));
    ASSERT_TRUE(out.write("new"));
    ASSERT_TRUE(out.write(big));
    EXPECT_EQ(test::read_file(file), "old") << "in place only once finished";
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(test::read_file(file), "new" + big);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(dir), 1u);

    // What is no regular file is written in place, and its failure reported.
    for (const char* device : {"/dev/null", "/dev/full"}) {
        OutputFile dev;
        ASSERT_TRUE(dev.open(device)) << dev.error();
        // The result is left unchecked because commit must report the failure by itself: /dev/full
        // refuses data with ENOSPC.
        dev.write("x");
        EXPECT_EQ(dev.commit(), std::string(device) == "/dev/null") << device;
    }
    std::string why;
    EXPECT_FALSE(write_whole_file("/dev/full", "x", &why));
    EXPECT_EQ(why, std::strerror(ENOSPC));
    // The parent directory "no" does not exist, hence ENOENT.
    EXPECT_FALSE(write_whole_file(dir / "no" / "such.txt", "x", &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
}

// A file-size limit stops the writing; an exit on an error path ends the
// program before the file is finished. Neither leaves a part of a file.
TEST(OutputFile, NeitherAFileSizeLimitNorAnExitLeavesAPartOfAFile) {
    const test::TempDir scratch("tenebrix-output-limit");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "out.txt";
    std::ofstream(file) << "old";
    test::Ran limited = test::run_forked([&] {
        // By default this signal kills the process, so the child can return 0 only if the signal
        // is kept from acting and the write fails with EFBIG instead.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
        OutputFile out;
        if (!out.open(file)) return 11;
        // Up to 409600 bytes are offered; 24 blocks make 98304 and the 25th would reach 102400,
        // past the limit. Whichever write notices, commit must still fail afterwards.
        for (int i = 0; i < 100 && out.write(std::string(4096, 'x')); ++i) {}
        if (out.commit()) return 12;
        std::printf("%s\n", out.error().c_str());
        return 0;
    });
    EXPECT_TRUE(test::exited_with(limited, 0)) << limited.status;
    EXPECT_EQ(limited.out, std::string(std::strerror(EFBIG)) + "\n");
    EXPECT_EQ(test::read_file(file), "old");
    EXPECT_EQ(entries(dir), 1u) << "no temporary";

    test::Ran exited = test::run_forked([&] {
        // std::exit does not destroy this heap object, so its temporary must go without the help
        // of its destructor.
        auto* out = new OutputFile;  // never closed: the exit comes first
        // Committing with nothing written replaces "old" by an empty file. The same object then
        // opens a second target, which is still unfinished at the exit; a failed step gives 11
        // instead of 3.
        if (!out->open(file) || !out->commit() || !out->open(dir / "other.txt") || !out->write("part")) return 11;
        std::exit(3);
    });
    EXPECT_TRUE(test::exited_with(exited, 3)) << exited.status;
    EXPECT_EQ(test::read_file(file), "") << "the first was finished";
    EXPECT_FALSE(fs::exists(dir / "other.txt"));
    EXPECT_EQ(entries(dir), 1u) << "no temporary";
}

}  // namespace
}  // namespace tb
