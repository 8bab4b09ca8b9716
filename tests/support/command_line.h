// What the whole-game check programs (the soak, the step benchmark) share as
// programs: "--name value" options, the end on a fault with a message naming
// the program and exit status 2, and a scratch folder for the key file.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/parse_number.h"
#include "support/scratch.h"

namespace tb::check {

// "program: what" on the error stream, then exit status 2.
[[noreturn]] inline void quit(const std::string& program, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), what.c_str());
    std::exit(2);
}

// Reads the options in order: while (cl.next()) { if (cl.option() == ...) ... else cl.unknown(); }
// --help and -h print the usage and end the program with status 0.
class CommandLine {
public:
    CommandLine(std::string program, std::string usage, int argc, char** argv)
        : program_(std::move(program)), usage_(std::move(usage)), argc_(argc), argv_(argv) {}

    // Moves to the next option; false past the last.
    bool next() {
        if (++i_ >= argc_) return false;
        option_ = argv_[i_];
        if (option_ == "--help" || option_ == "-h") {
            std::puts(usage_.c_str());
            std::exit(0);
        }
        return true;
    }
    const std::string& option() const { return option_; }

    // The option's value: the argument after it, never empty.
    std::string value() {
        if (i_ + 1 >= argc_) fail("missing value after " + option_);
        if (!*argv_[i_ + 1]) fail("empty value for " + option_);
        return argv_[++i_];
    }
    // The value as a whole number from lo to hi.
    template <class T = long>
    T number(T lo = 0, T hi = std::numeric_limits<T>::max()) {
        const std::string s = value();
        const std::optional<T> v = parse_whole<T>(s, lo, hi);
        if (!v)
            fail("bad value for " + option_ + ": '" + s + "' (a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi) + ")");
        return *v;
    }

    [[noreturn]] void fail(const std::string& what) const { quit(program_, what); }
    [[noreturn]] void unknown() const { fail("unknown option '" + option_ + "'"); }

private:
    std::string program_, usage_;
    int argc_;
    char** argv_;
    int i_ = 0;
    std::string option_;
};

// The key file's folder for a run, never the player's own; removed at the end.
// One that cannot be made ends the program.
inline std::unique_ptr<test::TempDir> scratch_config(const std::string& program) {
    try {
        return std::make_unique<test::TempDir>(program);
    } catch (const std::runtime_error& e) {
        quit(program, e.what());
    }
}

}  // namespace tb::check
