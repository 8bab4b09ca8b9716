// tenebrix: the game in its window, at 60 steps per second whatever the display's rate.
#include <SDL.h>
#include <cstdio>
#include <string>
#include "platform/engine.h"
#include "platform/error.h"
#include "platform/input.h"

namespace {

constexpr const char* kUsage =
    "usage: tenebrix [--help]\n"
    "Plays Tenebrix in a window. The game's data is read from the data folder beside the\n"
    "program; the keys chosen in the game are kept in the user's settings folder.";

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at, and the program ends on it either way, before SDL is
    // started.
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
        tb::InputDevices& input = *engine.runtime().input;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        // Length of one game step in counter ticks. Time is kept in ticks throughout, and pending
        // holds the time that has passed but has not yet been played.
        const double step_ticks = double(freq) / 60.0;
        double pending = 0;
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                // The quit event is handed on as well; the loop then ends without another step.
                input.handle_event(e);
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            pending += double(now - last);
            last = now;
            // Never more than a few steps to catch up after a stall.
            if (pending > step_ticks * 5) pending = step_ticks * 5;
            // At most one step is run per pass, so events are read between catch-up steps too.
            // With a step of about 16.7 ms, a 40 ms delay gives two steps and leaves about 6.7 ms
            // in pending, so no time is lost to rounding.
            if (pending >= step_ticks && running) {
                engine.step();
                pending -= step_ticks;
            } else {
                const double wait_ms = (step_ticks - pending) * 1000.0 / double(freq);
                // SDL_Delay may sleep longer than asked, so it is asked for about 1 ms less and
                // the loop spins through the rest. For a wait of 10 ms it sleeps 9. The test also
                // keeps a negative wait out of the unsigned cast.
                if (wait_ms > 1.5) SDL_Delay(Uint32(wait_ms - 1));
            }
        }
    } catch (const tb::RunnerError& e) {
        std::fprintf(stderr, "tenebrix: %s\n", e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tenebrix", e.what(), nullptr);
        status = 1;
    }
    // The engine's scope has ended by now, so it is destroyed while SDL is still running.
    SDL_Quit();
    return status;
}
