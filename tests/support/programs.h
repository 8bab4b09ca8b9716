// Running the built programs from a test: their exit and what they printed.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tb::test {

struct Ran {
    int status;         // as from wait(): WIFEXITED, WEXITSTATUS
    std::string out;    // the standard output and error streams together
};

// A shell command line, its output streams together.
inline Ran run_shell(const std::string& command) {
    const std::string cmd = command + " 2>&1";
    Ran r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// `program` is a file of the build folder, `args` its arguments as shell words.
inline Ran run_program(const std::string& program, const std::string& args) {
    return run_shell(std::string(TENEBRIX_BINARY_DIR "/") + program + " " + args);
}

// Ended by itself with this status, not by a signal.
inline bool exited_with(const Ran& r, int status) { return WIFEXITED(r.status) && WEXITSTATUS(r.status) == status; }

}  // namespace tb::test
