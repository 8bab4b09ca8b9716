// A small world with the real controller classes, a headless mixer, injected
// input devices and a key-file folder of its own.
#pragma once
#include <string>
#include "../platform/world_fixture.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "support/scratch.h"
#include "tb/asset_ids.h"

namespace tb::test {

struct ControllerWorld {
    // The devices outlive the world, whose instances may still reach them.
    ConfigDir cfg;
    Mixer mixer;
    InputDevices input;
    std::unique_ptr<Renderer> renderer;
    Fixture f;
    int next_object = 0;

    // An object whose code is the class registered under its name.
    int registered(const std::string& name, int parent = -1, bool persistent = false) {
        return f.registered(next_object++, name, parent, -1, persistent);
    }
    template <class T = Instance>
    int plain(const std::string& name, int parent = -1) {
        return f.object<T>(next_object++, name, parent);
    }
    SoundAsset& sound(int number, const std::string& name, double seconds, int rate = 1000) {
        SoundAsset s;
        s.number = number;
        s.name = name;
        s.rate = rate;
        s.channels = 2;
        s.samples.assign(size_t(seconds * rate) * 2, 0.1f);
        f.assets.sound_numbers[name] = number;
        put(f.assets.sounds, std::move(s));
        return f.assets.sounds[number];
    }
    // Draws every step's frame in software, as a headless run of the game does.
    void with_renderer() {
        renderer = std::make_unique<Renderer>();
        f.rt.renderer = renderer.get();
    }
    World& start() {
        f.rt.mixer = &mixer;
        f.rt.input = &input;
        World& w = f.start();
        if (renderer) {
            w.draw_hooks.begin_frame = [this](const World& w) {
                renderer->begin_frame(0);
                renderer->set_view(w.camera.x, w.camera.y, w.camera.w, w.camera.h);
            };
            w.draw_hooks.begin_gui = [this](const World&) { renderer->begin_gui(); };
            w.draw_hooks.end_frame = [this](const World&) { renderer->end_frame(); };
        }
        w.before_step = [this] {
            input.begin_step();
            mixer.begin_step();
            mixer.advance_step();
        };
        return w;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) f.world->step();
    }
};

}  // namespace tb::test
