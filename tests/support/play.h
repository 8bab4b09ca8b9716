// Playing the real game for the whole-game checks (the route test, the soak and
// the step benchmark): an engine on the game's data, seeded random input that
// holds keys the way a player does, and counts of what the game holds.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/world.h"

namespace tb::check {

// Where the game's files are; empty fields take the engine's defaults
// (data and fonts beside the executable).
struct GameDirs {
    std::string data_dir, font_dir, config_dir;
};

// Loads and starts the game in its first room, headless unless asked for a
// window (SDL's video and audio then started). Returns an error message, empty on success.
inline std::string open_game(Engine& engine, const GameDirs& dirs, uint64_t seed, bool headless = true) {
    EngineOptions o;
    o.data_dir = dirs.data_dir;
    o.font_dir = dirs.font_dir;
    o.config_dir = dirs.config_dir;
    o.headless = headless;
    o.seed = seed;
    if (std::string err = engine.load(o); !err.empty()) return err;
    engine.start();
    return {};
}

inline int room_number(const Engine& engine, const std::string& name) {
    return Assets::number_of(engine.assets().room_numbers, name);
}

// True when the object exists and has code of its own, not only its parent's.
inline bool has_code(const std::string& object) { return ClassRegistry::global().find(object) != nullptr; }

// Keys of the default bindings (a fresh key file) and the Start key.
inline int player_key(int player, o_input::Bind b) {
    return o_input::dkey[size_t(player * o_input::keys_per_player + b)];
}
inline constexpr int start_key = 13;

// Random input that a player could give: directions and buttons held for
// spans of steps rather than flipped every step, mostly walking right, now
// and then a Start press (a pause, usually left again soon). The same seed
// gives the same input.
class RandomPlayer {
public:
    struct Options {
        int players = 1;
        bool start = true;  // false: never presses Start (no pause, no menus)
    };

    RandomPlayer(uint64_t seed, Options options) : opt_(options) {
        rng_.seed_with(seed);
        for (int p = 0; p < 2; ++p)
            for (int b = 0; b < o_input::keys_per_player; ++b) keys_[p][b].vk = player_key(p, o_input::Bind(b));
        start_wait_ = span(200, 1500);
    }

    // Presses and releases keys for the coming step.
    void before_step(InputDevices& in) {
        for (int p = 0; p < opt_.players; ++p) {
            steer(in, p);
            for (int b = o_input::bind_attack; b <= o_input::bind_change; ++b) button(in, keys_[p][b], b);
        }
        if (!opt_.start) return;
        if (start_down_) {
            in.set_key(start_key, false);
            start_down_ = false;
        } else if (--start_wait_ <= 0) {
            in.set_key(start_key, true);
            start_down_ = true;
            // A pause is mostly left again after a short look; sometimes play goes on long.
            start_wait_ = rng_.unit() < 0.5 ? span(20, 200) : span(600, 3000);
        }
    }

    // Lets go of every key it holds.
    void release(InputDevices& in) {
        for (auto& player : keys_)
            for (Key& k : player) {
                if (k.down) in.set_key(k.vk, false);
                k.down = false;
                k.left = 0;
            }
        if (start_down_) in.set_key(start_key, false);
        start_down_ = false;
    }

private:
    struct Key {
        int vk = 0;
        bool down = false;
        int left = 0;  // steps until it changes
    };

    int span(int lo, int hi) { return lo + rng_.irandom(hi - lo); }

    void set(InputDevices& in, Key& k, bool down) {
        if (k.down != down) in.set_key(k.vk, down);
        k.down = down;
    }

    // One direction at a time on each axis, held for a while.
    void steer(InputDevices& in, int p) {
        Key* k = keys_[p];
        if (--axis_left_[p][0] <= 0) {
            const double r = rng_.unit();
            const int dir = r < 0.55 ? 1 : r < 0.8 ? -1 : 0;
            set(in, k[o_input::bind_right], dir == 1);
            set(in, k[o_input::bind_left], dir == -1);
            axis_left_[p][0] = span(8, 120);
        }
        if (--axis_left_[p][1] <= 0) {
            const double r = rng_.unit();
            const int dir = r < 0.1 ? -1 : r < 0.22 ? 1 : 0;
            set(in, k[o_input::bind_up], dir == -1);
            set(in, k[o_input::bind_down], dir == 1);
            axis_left_[p][1] = span(4, 50);
        }
    }

    // Held spans and gaps per button: taps and holds of attack and jump, rare dashes,
    // rarer sub-weapon shots and changes.
    void button(InputDevices& in, Key& k, int bind) {
        if (--k.left > 0) return;
        struct Spans {
            int down_lo, down_hi, up_lo, up_hi;
        };
        // clang-format off
        static constexpr Spans spans[] = {
            {1, 20, 3, 40},      // attack
            {1, 25, 5, 60},      // jump
            {1, 3, 30, 200},     // rush
            {1, 2, 40, 300},     // weapon
            {1, 2, 200, 1200},   // change
        };
        // clang-format on
        const Spans& s = spans[bind - o_input::bind_attack];
        set(in, k, !k.down);
        k.left = k.down ? span(s.down_lo, s.down_hi) : span(s.up_lo, s.up_hi);
    }

    Options opt_;
    Random rng_;
    Key keys_[2][o_input::keys_per_player];
    int axis_left_[2][2] = {};
    bool start_down_ = false;
    int start_wait_ = 0;
};

// What the game holds at one moment.
struct Census {
    int instances = 0;  // alive, active or deactivated
    int persistent = 0;
    size_t created_sprites = 0;
    int voices = 0, paused_voices = 0;
    bool paused = false;  // the game controller's pause
};

inline Census take_census(Engine& engine) {
    Census c;
    for (const Instance* i : engine.world().instances()) {
        ++c.instances;
        if (i->persistent) ++c.persistent;
    }
    const Runtime& rt = engine.runtime();
    if (rt.renderer) c.created_sprites = rt.renderer->created_sprite_count();
    if (rt.mixer) {
        c.voices = rt.mixer->voice_count();
        c.paused_voices = rt.mixer->paused_voice_count();
    }
    if (const o_game* g = game_ctrl()) c.paused = g->pause;
    return c;
}

// A memory figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in KiB; -1 if unknown.
inline long status_kib(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(f, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

}  // namespace tb::check
