// The whole game played along a route: a table of legs, each starting in a room
// and ending in the next one (or in a replay of the same room, or staying),
// driven by timed keys, by test-only teleports of the heroes along waypoints,
// or by the heroes kept beside a boss and striking. Every step checks what the
// game holds; every room change checks that nothing of the old room is left.
#pragma once
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/o_audio.h"
#include "core/actor.h"
#include "core/globals.h"
#include "support/play.h"

namespace tb::route {

inline constexpr double keep = std::numeric_limits<double>::quiet_NaN();  // a coordinate left as it is

// A key held from `at` (steps counted from the leg's start, 1 first) for `hold` steps.
struct Key {
    long at = 1;
    int vk = 0;
    long hold = 2;
};

// A spot the heroes are moved to, `speed` px a step. A `keep` x stays; a `keep`
// y follows the ground under the hero (over a gap it stays level).
struct Spot {
    double x = keep, y = keep;
};

// What was seen along a leg, for its own check.
struct Seen {
    long steps = 0;  // steps the leg took
    std::set<std::string> texts, sounds;
    size_t most_sprites = 0;  // sprites made from the screen at one time
    bool paused = false;      // the pause was open at some step
    double time_at_start = 0;
};

struct Leg {
    std::string name;                // for messages
    std::string room;                // where the leg starts
    std::vector<std::string> needs;  // objects whose code it takes; a missing one ends the route there

    // What the player does.
    std::vector<Key> keys;
    std::vector<Spot> path;          // heroes moved through these spots in turn, then held at the last
    std::vector<std::string> chase;  // the heroes kept beside the first of these that exists, striking
    double chase_dy = 0;             // their feet this far below its origin (a target whose origin is its middle)
    bool fall = false;               // the heroes dropped below the view: a death by falling
    bool guard = false;              // the heroes' health topped up before every step
    double speed = 4;
    long settle = 0;  // steps the heroes are left alone first (their entrance)

    // Where it ends: `next` is the room it ends in (the same room: a replay);
    // empty: the leg stays in its room for all of `within` steps.
    std::string next;
    long within = 600;                       // steps it may take
    long exactly = -1;                       // the step of the room change, when it is fixed
    std::vector<std::string> texts, sounds;  // drawn / started at some step of the leg
    // The music as the leg starts (its room has begun): a track's name, "none" for
    // silence, empty for unchecked; and whether the track started with this room
    // or plays on from the room before.
    std::string music;
    bool music_new = false;
    std::function<void(const GameGlobals&, const Seen&)> check;  // at its end
};

// Plays legs in order on one engine. With TENEBRIX_ROUTE_FRAMES=DIR set it
// writes a picture of every 30th step of every leg there.
class Runner {
public:
    enum class Outcome { passed, failed, missing };

    Runner(Engine& engine, int players) : engine_(engine), players_(players) {
        static int runs = 0;
        if (const char* dir = std::getenv("TENEBRIX_ROUTE_FRAMES"))
            frames_ = std::string(dir) + "/run" + std::to_string(++runs) + "-";
    }

    Outcome play(const Leg& leg) {
        for (const std::string& object : leg.needs)
            if (!check::has_code(object)) {
                missing_ = leg.name + " (" + object + " has no code yet)";
                return Outcome::missing;
            }
        const int failures_before = failures();
        World& w = engine_.world();
        EXPECT_EQ(w.room_name(), leg.room) << leg.name << ": the leg starts in another room";
        ++leg_number_;
        Seen seen;
        // What a room does as it starts shows in the step that entered it, the last of the leg before.
        seen.sounds = arrival_sounds_;
        seen.time_at_start = tb::globals().time;
        check_music(leg);
        const long entered = w.rooms_entered();
        size_t spot = 0;
        bool changed = false;
        for (long s = 1; s <= leg.within; ++s) {
            press(leg.keys, s);
            if (leg.guard) guard();
            if (!leg.path.empty() && s > leg.settle) spot = glide(leg.path, spot, leg.speed);
            if (!leg.chase.empty() && s > leg.settle) chase(leg.chase, leg.chase_dy, s, leg.speed);
            if (leg.fall) drop();
            step(leg, seen);
            seen.steps = s;
            if (!frames_.empty() && s % 30 == 0)
                engine_.runtime().renderer->write_png(frames_ + std::to_string(players_) + "p-leg" +
                                                      std::to_string(leg_number_) + "-" + std::to_string(s) + ".png");
            if (w.rooms_entered() != entered && !leg.next.empty()) {
                changed = true;
                break;
            }
        }
        release(leg.keys);
        if (leg.next.empty()) {
            EXPECT_EQ(w.rooms_entered(), entered) << leg.name << ": left " << leg.room << " for " << w.room_name();
        } else {
            EXPECT_TRUE(changed) << leg.name << ": still in " << w.room_name() << " after " << leg.within << " steps";
            EXPECT_EQ(w.room_name(), leg.next) << leg.name;
            if (leg.exactly >= 0) {
                EXPECT_EQ(seen.steps, leg.exactly) << leg.name << ": the room changed at another step";
            }
        }
        for (const std::string& t : leg.texts)
            EXPECT_TRUE(seen.texts.count(t)) << leg.name << ": never drew \"" << t << "\"";
        for (const std::string& snd : leg.sounds)
            EXPECT_TRUE(seen.sounds.count(snd)) << leg.name << ": never played " << snd;
        if (leg.check) leg.check(tb::globals(), seen);
        if (failures() != failures_before) return Outcome::failed;
        covered_.push_back(leg.name + " (" + std::to_string(seen.steps) + ")");
        return Outcome::passed;
    }

    const std::vector<std::string>& covered() const { return covered_; }
    const std::string& missing() const { return missing_; }

private:
    std::vector<Actor*> heroes() const {
        std::vector<Actor*> out;
        const int player = engine_.world().objects().find("o_player");
        if (player < 0) return out;
        engine_.world().with(player, [&](Instance& i) {
            if (auto* a = dynamic_cast<Actor*>(&i)) out.push_back(a);
        });
        return out;
    }

    void press(const std::vector<Key>& keys, long s) {
        InputDevices& in = *engine_.runtime().input;
        for (const Key& k : keys) {
            if (s == k.at) in.set_key(k.vk, true);
            if (s == k.at + k.hold) in.set_key(k.vk, false);
        }
    }

    void release(const std::vector<Key>& keys) {
        for (const Key& k : keys) engine_.runtime().input->set_key(k.vk, false);
        for (int p = 0; p < 2; ++p) engine_.runtime().input->set_key(check::player_key(p, o_input::bind_attack), false);
    }

    void guard() {
        GameGlobals& g = tb::globals();
        for (int i = 0; i <= g.two && i < 2; ++i)
            if (g.hp[i] > 0) g.hp[i] = 8;
    }

    // A hero carried along x with its y left to the game: lifted out of a wall it
    // was carried into (a step up), held level over a gap it would fall into.
    void follow_ground(Actor& h) {
        World& w = engine_.world();
        const int wall = w.objects().find("o_wall"), plat = w.objects().find("o_plat");
        for (int lift = 0; lift < 96 && w.place_meeting(h, h.x, h.y, wall); ++lift) {
            h.y -= 1;
            h.yspd = 0;
        }
        const Camera& c = w.camera;
        if (!w.collision_rectangle(h.x - 1, h.y, h.x + 1, c.y + c.h + 16, plat, &h)) h.yspd = 0;
    }

    // Moves every hero one stride toward `to`; true when all stand on it.
    bool move_heroes(const Spot& to, double speed) {
        bool there = true;
        for (Actor* h : heroes()) {
            auto stride = [&](double& v, double target) {
                const double d = target - v;
                v += std::abs(d) <= speed ? d : std::copysign(speed, d);
                if (std::abs(target - v) > 0.5) there = false;
            };
            if (!std::isnan(to.x)) stride(h->x, to.x);
            h->xspd = 0;
            if (std::isnan(to.y)) {
                follow_ground(*h);
            } else {
                stride(h->y, to.y);
                h->yspd = 0;
            }
        }
        return there;
    }

    size_t glide(const std::vector<Spot>& path, size_t spot, double speed) {
        if (move_heroes(path[spot], speed) && spot + 1 < path.size()) ++spot;
        return spot;
    }

    // Beside the first target that exists, facing it, the attack key tapped.
    void chase(const std::vector<std::string>& targets, double dy, long s, double speed) {
        World& w = engine_.world();
        for (const std::string& name : targets) {
            const int object = w.objects().find(name);
            Instance* t = object >= 0 ? w.find(object, 0) : nullptr;
            if (!t) continue;
            move_heroes(Spot{t->x - 20, t->y + dy}, speed);
            break;
        }
        for (int p = 0; p < players_; ++p)
            engine_.runtime().input->set_key(check::player_key(p, o_input::bind_attack), s % 6 < 3);
    }

    void drop() {
        const Camera& c = engine_.world().camera;
        for (Actor* h : heroes()) h->y = c.y + c.h + 64;
    }

    void check_music(const Leg& leg) {
        const o_audio* audio = audio_ctrl();
        const Track none;
        const Track& t = audio ? audio->PrimaryTrack : none;
        const bool silent = t.inst == noone || !audio_is_playing(t.inst);
        const SoundAsset* snd = silent ? nullptr : engine_.world().assets()->sound(t.snd);
        const std::string name = snd ? snd->name : "none";
        if (std::getenv("TENEBRIX_ROUTE_MUSIC"))
            std::cerr << leg.name << ": " << name << (t.inst != music_inst_ ? " (new)" : " (on)") << "\n";
        if (!leg.music.empty()) {
            EXPECT_EQ(name, leg.music) << leg.name << ": the music";
            if (snd) {
                EXPECT_EQ(t.inst != music_inst_, leg.music_new)
                    << leg.name << ": " << name << (leg.music_new ? " should start anew" : " should play on");
            }
        }
        music_inst_ = silent ? noone : t.inst;
    }

    static int highest_id(const World& w) {
        int id = 0;
        for (const Instance* i : w.instances()) id = std::max(id, i->id);
        return id;
    }

    // Failed checks so far in this test.
    static int failures() {
        const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed();
        return n;
    }

    void step(const Leg& leg, Seen& seen) {
        World& w = engine_.world();
        const long entered = w.rooms_entered();
        const int highest = highest_id(w);
        const std::string from = w.room_name();
        engine_.step();
        for (const DrawnText& t : engine_.runtime().renderer->texts()) seen.texts.insert(t.text);
        arrival_sounds_.clear();
        for (const auto& name : engine_.sounds_started()) {
            seen.sounds.insert(name.get<std::string>());
            arrival_sounds_.insert(name.get<std::string>());
        }
        const check::Census c = check::take_census(engine_);
        seen.most_sprites = std::max(seen.most_sprites, c.created_sprites);
        seen.paused = seen.paused || c.paused;
        if (persistent_ < 0) persistent_ = c.persistent;
        EXPECT_EQ(c.persistent, persistent_) << leg.name << ": persistent instances in " << w.room_name();
        if (!c.paused) {
            EXPECT_EQ(c.created_sprites, 0u) << leg.name << ": a sprite made from the screen outlived the pause";
            EXPECT_EQ(c.paused_voices, 0) << leg.name << ": sounds still paused after the pause";
        }
        if (w.rooms_entered() == entered) return;
        // A room ended: nothing of it may be left but the persistent instances.
        for (const Instance* i : w.instances())
            EXPECT_TRUE(i->id > highest || i->persistent)
                << leg.name << ": " << w.objects().name(i->object_index) << " of " << from << " outlived it";
    }

    Engine& engine_;
    int players_;
    int persistent_ = -1;
    std::vector<std::string> covered_;
    std::string missing_;
    std::set<std::string> arrival_sounds_;  // started in the last step played
    std::string frames_;
    int leg_number_ = 0;
    int music_inst_ = noone;  // the voice of the music as the last leg started
};

}  // namespace tb::route
