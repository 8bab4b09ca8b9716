// Running the built programs from a test: their exit and what they printed.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace tb::test {

struct Ran {
    int status;       // as from wait(): WIFEXITED, WEXITSTATUS
    std::string out;  // the standard output and error streams together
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

// `body` in a child process of this one (to change what cannot be changed
// back, such as limits, or to survive what may kill it); its result is the
// child's exit status.
inline Ran run_forked(const std::function<int()>& body) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return Ran{-1, "no pipe"};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], 1);
        dup2(pipe_fds[1], 2);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        const int status = body();
        std::fflush(nullptr);
        _exit(status);
    }
    close(pipe_fds[1]);
    Ran r{0, {}};
    char buf[512];
    for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, size_t(n));
    close(pipe_fds[0]);
    if (pid < 0 || waitpid(pid, &r.status, 0) != pid) r.status = -1;
    return r;
}

// Ended by itself with this status, not by a signal.
inline bool exited_with(const Ran& r, int status) { return WIFEXITED(r.status) && WEXITSTATUS(r.status) == status; }

}  // namespace tb::test
