// tenebrix: the game in its window, at 60 steps per second whatever the display's rate.
#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/error.h"
#include "platform/main_loop.h"
#include "platform/version.h"

namespace {

constexpr const char* kUsage =
    "usage: tenebrix [--data-dir DIR] [--version] [--help]\n"
    "Plays Tenebrix in a window.\n"
    "  --data-dir DIR   the game's data folder; by default TENEBRIX_DATA_DIR, else data beside\n"
    "                   the program, else ../share/tenebrix from the program's folder\n"
    "  --version        print the game's version and stop\n"
    "  --help, -h       print this and stop\n"
    "The keys chosen in the game are kept in Tenebrix.cfg in the per-user folder\n"
    "($XDG_DATA_HOME/Tenebrix/Tenebrix, by default ~/.local/share/Tenebrix/Tenebrix).";

struct Options {
    std::string data_dir;
};

// Returns the exit status when the options alone end the run.
std::optional<int> parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            std::puts(kUsage);
            return 0;
        }
        if (opt == "--version") {
            std::printf("tenebrix %.*s\n", int(tb::version.size()), tb::version.data());
            return 0;
        }
        if (opt == "--data-dir") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "tenebrix: --data-dir takes a folder\n%s\n", kUsage);
                return 2;
            }
            out.data_dir = argv[++i];
            continue;
        }
        std::fprintf(stderr, "tenebrix: unknown option '%s'\n%s\n", opt.c_str(), kUsage);
        return 2;
    }
    return std::nullopt;
}

// A start-up fault: one line on standard error, and a box where a desktop shows one.
// The box waits for a click, so from here a signal ends the process at once
// (SDL's own handlers would only queue a quit event that nothing reads).
void report(const std::string& message) {
    std::fprintf(stderr, "tenebrix: %s\n", message.c_str());
    if (!tb::desktop_shows_message_box()) return;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // A signal that came during the start-up is a quit event by now.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tenebrix", message.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    Options cli;
    if (std::optional<int> status = parse(argc, argv, cli)) return *status;
    // Video alone first: failing there means no display.
    const bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (auto why =
            tb::no_display_reason(video ? SDL_GetCurrentVideoDriver() : nullptr, std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "tenebrix: %s\n", why->c_str());
        SDL_Quit();
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) != 0) {
        report(std::string("cannot start SDL: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    try {
        tb::Engine engine;
        tb::EngineOptions options;
        options.headless = false;
        options.data_dir = cli.data_dir;
        if (std::string err = engine.load(options); !err.empty()) {
            report(err);
            SDL_Quit();
            return 1;
        }
        engine.start();
        tb::run_paced(engine);
    } catch (const tb::RunnerError& e) {
        report(e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
