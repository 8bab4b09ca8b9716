// tenebrix: the game in its window, at 60 steps per second whatever the display's rate.
#include <SDL.h>
#include <cstdio>
#include <string>
#include "platform/engine.h"
#include "platform/error.h"
#include "platform/main_loop.h"

namespace {

constexpr const char* kUsage =
    "usage: tenebrix [--help]\n"
    "Plays Tenebrix in a window. The game's data is read from the data folder beside the\n"
    "program; the keys chosen in the game are kept in the user's settings folder.";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string opt = argv[1];
        if (opt == "--help" || opt == "-h") {
            std::puts(kUsage);
            return 0;
        }
        std::fprintf(stderr, "tenebrix: unknown option '%s'\n%s\n", opt.c_str(), kUsage);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tenebrix: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        tb::Engine engine;
        tb::EngineOptions options;
        options.headless = false;
        if (std::string err = engine.load(options); !err.empty()) {
            std::fprintf(stderr, "tenebrix: %s\n", err.c_str());
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tenebrix", err.c_str(), nullptr);
            SDL_Quit();
            return 1;
        }
        engine.start();
        tb::run_paced(engine);
    } catch (const tb::RunnerError& e) {
        std::fprintf(stderr, "tenebrix: %s\n", e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tenebrix", e.what(), nullptr);
        status = 1;
    }
    SDL_Quit();
    return status;
}
