// Room 6 on the game's own data: the stage 1 boss fight with the real heroes,
// controllers and section object, stepped by hand.
#pragma once
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include "../controllers/controllers_fixture.h"
#include "bosses/o_enemy07.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "player/o_player.h"
#include "stages/o_stage0c.h"

namespace tb::test::inline bosses {

struct Room6 {
    ConfigDir cfg;
    Engine e;
    bool immortal = true;   // heroes' health topped up after every step

    explicit Room6(int players = 1, uint64_t seed = 11) {
        EngineOptions o;
        o.data_dir = TENEBRIX_SOURCE_DIR "/data";
        o.font_dir = TENEBRIX_BINARY_DIR;
        o.config_dir = cfg.path.string();
        o.seed = seed;
        const std::string err = e.load(o);
        if (!err.empty()) throw std::runtime_error(err);
        e.start();
        game_hooks().enter_room(e, r_stage0c, players);
    }
    World& w() { return e.world(); }

    o_enemy07* boss() {
        return w().count(obj::o_enemy07) ? dynamic_cast<o_enemy07*>(w().find(obj::o_enemy07, 0)) : nullptr;
    }
    o_enemy07& the_boss() {
        o_enemy07* b = boss();
        if (!b) throw std::runtime_error("no boss in the room");
        return *b;
    }
    o_stage0c& room() {
        auto* s = dynamic_cast<o_stage0c*>(stage_ctrl());
        if (!s) throw std::runtime_error("no o_stage0c in the room");
        return *s;
    }
    o_player* hero(int n) {
        for (int i = 0; i < w().count(obj::o_player); ++i)
            if (auto* h = dynamic_cast<o_player*>(w().find(obj::o_player, i)); h && h->n == n) return h;
        return nullptr;
    }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            e.step();
            if (immortal) globals().hp = {8, 8};
        }
    }
    // Steps until pred holds; the number of steps taken, or -1 past the limit.
    int until(const std::function<bool()>& pred, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (pred()) return i;
        }
        return -1;
    }
    int until_state(const std::string& anim, int limit = 3000) {
        return until([&] { return boss() && boss()->anim == anim; }, limit);
    }
    bool sounded(const std::string& name) {
        for (const auto& s : e.sounds_started())
            if (s == name) return true;
        return false;
    }
    bool text_shown(const std::string& text) {
        for (const auto& t : e.texts_drawn())
            if (t["text"] == text) return true;
        return false;
    }

    // A punch of player n landing on the boss's body this coming step; its box
    // goes after that step.
    void strike(int n = 0, double ap = 1, double delay = 0) {
        o_enemy07& b = the_boss();
        auto* box = dynamic_cast<Hitbox*>(create(b.x, b.y - 30, obj::o_hitbox_p));
        if (!box) throw std::runtime_error("no player hitbox class");
        o_player* h = hero(n);
        box->owner = h ? h->id : noone;
        box->n = n;
        box->ap = ap;
        box->delay = delay;
        box->image_xscale = 1;   // a blow from the boss's left
        step();
        if (w().exists(box->id)) w().destroy(*box);
    }
};

// The ids of the instances of an object that appear from one step to the next.
struct NewInstances {
    World& w;
    int object;
    std::set<int> seen;
    NewInstances(World& world, int obj) : w(world), object(obj) { fresh(); }
    std::vector<Instance*> fresh() {
        std::vector<Instance*> out;
        for (int i = 0; i < w.count(object); ++i) {
            Instance* inst = w.find(object, i);
            if (seen.insert(inst->id).second) out.push_back(inst);
        }
        return out;
    }
};

}  // namespace tb::test
