// tenebrix-load-bench: how long the loader takes over hostile JSON, and how much
// memory, for files of a few sizes up to the 16 MiB a data file may hold. Each
// case is a small data folder whose one room map is the hostile file; it is
// loaded in a process of its own, so its peak resident memory is its own.
//   tenebrix-load-bench [--sizes 1,2,16] [--limit-seconds 60]
// Cases: a valid map with an ignored field of `{}`s, a file that is one array
// of `[]`s, and a map with a tile layer of 490,000 tiles, which loads.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets_load.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

const char* map_head = R"({ "type": "map", "orientation": "orthogonal", "width": 25, "height": 15,
  "tilewidth": 16, "tileheight": 16, "layers": [] )";

// `count` copies of `item`, comma separated.
std::string repeated(const std::string& item, size_t count) {
    std::string out;
    out.reserve(count * (item.size() + 1));
    for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

// `head`, then as many copies of `item` as keep the whole at most `bytes` long, then `tail`.
std::string filled(const std::string& head, const std::string& item, const std::string& tail, size_t bytes) {
    const size_t room = bytes - head.size() - tail.size() + 1;  // n items take n (size + 1) - 1
    return head + repeated(item, room / (item.size() + 1)) + tail;
}

struct Case {
    std::string name;
    std::function<std::string(size_t bytes)> map;  // the room map, about `bytes` long
    bool sized = true;                             // one run per size, else one run
};

// clang-format off
const std::vector<Case> cases = {
    {"map with an ignored field of {}",
     [](size_t bytes) { return filled(std::string(map_head) + ", \"ignored\": [", "{}", "] }", bytes); }},
    {"one array of []", [](size_t bytes) { return filled("[", "[]", "]", bytes); }},
    {"tile layer of 700 x 700 tiles",
     [](size_t) {
         return R"({ "type": "map", "orientation": "orthogonal", "width": 700, "height": 700,
           "tilewidth": 16, "tileheight": 16, "layers": [ { "type": "tilelayer", "name": "t",
           "width": 700, "height": 700, "data": [)" + repeated("0", 700 * 700) + "] } ] }";
     },
     false},
    // clang-format on
};

// A data folder with empty tables and one room whose map is `map`.
fs::path folder(const fs::path& dir, const std::string& map) {
    put(dir / "sprites/sprites.json", R"({ "sprites": [] })");
    put(dir / "sounds/sounds.json", R"({ "sounds": [] })");
    put(dir / "objects.json", R"({ "objects": [ { "number": 0, "name": "o_view" } ] })");
    put(dir / "rooms/rooms.json", R"({ "rooms": [ { "number": 0, "name": "r_bench", "file": "r_bench.json" } ] })");
    put(dir / "rooms/r_bench.json", map);
    return dir;
}

struct Result {
    double seconds = 0;
    double peak_mib = 0;
    std::string outcome;
};

// Loads the folder in a child process, which writes its outcome to a pipe.
Result run(const fs::path& dir, int limit_seconds) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    const auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(unsigned(limit_seconds));
        tb::Assets assets;
        auto err = tb::load_assets(dir.string(), assets, tb::LoadOptions{false, false});
        std::string text = err ? "refused: " + err->message.substr(0, 60) : "loaded";
        if (write(fds[1], text.data(), text.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    Result r;
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.peak_mib = double(use.ru_maxrss) / 1024;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        r.outcome = "stopped after " + std::to_string(limit_seconds) + " s";
    else r.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "failed";
    return r;
}

std::vector<double> parse_sizes(const std::string& s) {
    std::vector<double> out;
    size_t at = 0;
    while (at <= s.size()) {
        size_t comma = s.find(',', at);
        if (comma == std::string::npos) comma = s.size();
        char* end = nullptr;
        const std::string part = s.substr(at, comma - at);
        double v = std::strtod(part.c_str(), &end);
        if (part.empty() || *end || !(v > 0 && v <= 16)) {
            std::fprintf(stderr, "tenebrix-load-bench: --sizes takes MiB from 0 to 16, as 1,2,16\n");
            std::exit(2);
        }
        out.push_back(v);
        at = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> sizes = {1, 2, 16};
    int limit = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--sizes" && i + 1 < argc) {
            sizes = parse_sizes(argv[++i]);
        } else if (opt == "--limit-seconds" && i + 1 < argc) {
            limit = std::atoi(argv[++i]);
            if (limit < 1) limit = 1;
        } else {
            std::fprintf(stderr, "usage: tenebrix-load-bench [--sizes 1,2,16] [--limit-seconds N]\n");
            return 2;
        }
    }
    char tmpl[] = "/tmp/tenebrix-load-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    std::printf("%-34s %9s %9s %10s  %s\n", "case", "file", "seconds", "peak", "outcome");
    for (const Case& c : cases) {
        for (double mib : c.sized ? sizes : std::vector<double>{0}) {
            size_t bytes = 0;
            {  // gone before the child starts, which would otherwise count it as its own
                const std::string map = c.map(size_t(mib * (1 << 20)));
                bytes = map.size();
                folder(dir, map);
            }
            const Result r = run(dir, limit);
            std::printf("%-34s %5.1f MiB %9.3f %6.1f MiB  %s\n", c.name.c_str(), double(bytes) / (1 << 20), r.seconds,
                        r.peak_mib, r.outcome.c_str());
            std::fflush(stdout);
        }
    }
    fs::remove_all(dir);
    return 0;
}
