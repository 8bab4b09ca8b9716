// The options of the whole-game check programs: a value that is out of range,
// too large for its type or empty stops the program with exit status 2 and
// one line, never a run that does something else than it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/programs.h"

namespace {

// Each row runs one program as a process of its own with one bad value; a refusal is known by the
// exit status, the message and the line count together.
TEST(CheckPrograms, OptionsOutOfRangeAreRefused) {
    // The large numbers sit just past a limit: 2147483648 is one above a 32-bit int,
    // 18446744073709551616 is 2 to the power 64, and 4294967297 would become 1, an allowed number
    // of players, if it were cut to 32 bits. 49 is one below the least value of 50.
    const struct {
        const char* program;
        std::string args, message;
    } cases[] = {
        {"tenebrix-soak", "--passes 2147483648", "bad value for --passes: '2147483648'"},
        {"tenebrix-soak", "--passes 0", "bad value for --passes: '0'"},
        {"tenebrix-soak", "--steps 0", "bad value for --steps: '0'"},
        {"tenebrix-soak", "--steps 99999999999999999999", "bad value for --steps: '99999999999999999999'"},
        {"tenebrix-soak", "--steps 5 --passes 1 --players 1",
         "--steps 5 is fewer than the "},  // one step a room at least
        {"tenebrix-soak", "--seed -1", "bad value for --seed"},
        {"tenebrix-soak", "--seed 18446744073709551616", "bad value for --seed"},
        {"tenebrix-soak", "--max-instances 2147483648", "bad value for --max-instances"},
        {"tenebrix-soak", "--max-growth-mib 9007199254740992", "bad value for --max-growth-mib"},
        {"tenebrix-soak", "--players ''", "empty value for --players"},
        {"tenebrix-bench", "--players 4294967297", "bad value for --players: '4294967297'"},
        {"tenebrix-bench", "--players 3", "bad value for --players: '3'"},
        {"tenebrix-bench", "--steps 0", "bad value for --steps: '0'"},
        {"tenebrix-bench", "--warmup 99999999999999999999", "bad value for --warmup"},
        {"tenebrix-bench", "--scan-steps 49", "bad value for --scan-steps: '49' (a whole number from 50 to"},
        {"tenebrix-bench", "--crowd-steps 10", "bad value for --crowd-steps: '10' (a whole number from 50 to"},
        {"tenebrix-bench", "--crowds 10,99999999999999999999", "--crowds takes walker counts above 0"},
        {"tenebrix-bench", "--crowds 10,0", "--crowds takes walker counts above 0"},
        {"tenebrix-bench", "--seed 1x", "bad value for --seed"},
        {"tenebrix-bench", "--room ''", "empty value for --room"},
    };
    for (const auto& c : cases) {
        const tb::test::Ran r = tb::test::run_program(c.program, c.args);
        EXPECT_TRUE(tb::test::exited_with(r, 2)) << c.program << " " << c.args << " -> " << r.status;
        // The message is only sought within the output, after the program's name and a colon, so a
        // row may give the beginning of a long message and leave out the rest.
        EXPECT_NE(r.out.find(std::string(c.program) + ": " + c.message), std::string::npos)
            << c.program << " " << c.args << " -> " << r.out;
        // Exactly one line break: usage text or results printed as well would fail here.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

}  // namespace
