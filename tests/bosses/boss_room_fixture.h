// The boss rooms on the game's own data: a boss fight with the real heroes,
// controllers and section object, stepped by hand; room 6 with the stage 1 boss.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include "bosses/o_enemy07.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "player/o_player.h"
#include "stages/boss_room.h"
#include "support/game_room.h"
#include "support/new_instances.h"

namespace tb::test::inline bosses {

// A boss room entered directly, its boss of class BossT and its section
// object of class RoomT.
template <class BossT, class RoomT>
struct BossFight : GameRoom {
    bool immortal = true;         // heroes' health topped up after every step
    int steps = 0;                // steps since the room was entered
    std::function<void()> watch;  // run after every step
    double strike_height = 30;    // where strike() lands, above the boss's feet

    BossFight(int room, int players, uint64_t seed) : GameRoom(room, players, seed) {}

    BossT* boss() {
        const int object = object_of<BossT>();
        return w().count(object) ? dynamic_cast<BossT*>(w().find(object, 0)) : nullptr;
    }
    BossT& the_boss() {
        BossT* b = boss();
        if (!b) throw std::runtime_error(std::string("no ") + BossT::object_name + " in the room");
        return *b;
    }
    // The room's section object, as the class it is expected to be.
    template <class S = RoomT>
    S& section() {
        auto* s = dynamic_cast<S*>(stage_ctrl());
        if (!s) throw std::runtime_error(std::string("no ") + S::object_name + " in the room");
        return *s;
    }
    RoomT& room() { return section<RoomT>(); }
    o_player* hero(int n) { return GameRoom::hero<o_player>(n); }
    // The boss's open hitbox, null when none.
    Hitbox* boss_hitbox() { return dynamic_cast<Hitbox*>(w().get(the_boss().hitbox)); }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            e.step();
            ++steps;
            if (immortal) globals().hp = {8, 8};
            if (watch) watch();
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
    // The hash of a frame showing only what `draw` draws, through the room's view.
    uint64_t picture(const std::function<void()>& draw) {
        Renderer& out = *e.runtime().renderer;
        const Camera& c = w().camera;
        out.begin_frame(0);
        out.set_view(c.x, c.y, c.w, c.h);
        draw();
        out.begin_gui();
        out.end_frame();
        return out.frame_hash();
    }
    bool text_shown(const std::string& text) {
        for (const auto& t : e.texts_drawn())
            if (t["text"] == text) return true;
        return false;
    }

    // A punch of player n landing on the boss's body this coming step; its box
    // goes after that step.
    void strike(int n = 0, double ap = 1, double delay = 0) {
        BossT& b = the_boss();
        strike_at(b.x, b.y - strike_height, n, ap, delay);
    }
    // A blow of `ap` from player 0 on `target`'s origin this coming step, whenever
    // its last blow came (the blows of a test come faster than a hero's).
    void hit(o_enemy& target, double ap) {
        target.miss_time = {0, 0};
        strike_at(target.x, target.y, 0, ap, 0);
    }
    void strike_at(double x, double y, int n, double ap, double delay) {
        auto* box = dynamic_cast<Hitbox*>(create(x, y, obj::o_hitbox_p));
        if (!box) throw std::runtime_error("no player hitbox class");
        o_player* h = hero(n);
        box->owner = h ? h->id : noone;
        box->n = n;
        box->ap = ap;
        box->delay = delay;
        box->image_xscale = 1;  // a blow from the target's left
        step();
        if (w().exists(box->id)) w().destroy(*box);
    }
};

// A boss's states in the order it entered them, each as E::of(boss, step) records
// it, with the step of its entry.
template <class Fight, class E>
struct StateLog {
    using Entry = E;
    std::vector<Entry> entries;

    void attach(Fight& r) {
        r.watch = [this, &r] {
            const auto* b = r.boss();
            if (b && (entries.empty() || entries.back().anim != b->anim)) entries.push_back(Entry::of(*b, r.steps));
        };
    }
};

// A state entered, with the turn of the boss's cycle it came in.
struct TurnEntry {
    std::string anim;
    int step;
    int ai;
    template <class BossT>
    static TurnEntry of(const BossT& b, int step) {
        return {b.anim, step, b.ai};
    }
};

// Room 6 on the game's own data: the stage 1 boss fight.
struct Room6 : BossFight<o_enemy07, o_stage0c> {
    explicit Room6(int players = 1, uint64_t seed = 11) : BossFight(r_stage0c, players, seed) {}
};

}  // namespace tb::test::inline bosses
