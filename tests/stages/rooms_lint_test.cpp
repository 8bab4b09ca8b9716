// The gameplay rooms checked against what their sections ask of them: heroes
// born on the ground and left there by the first camera move, bounds and
// thresholds that fit the room, phases whose held view still lets the heroes
// pass the test (and does not pass it for them), boss-room floors, and
// enemies standing on something.
#include <functional>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include "bosses/o_enemy14.h"
#include "player/o_player.h"
#include "core/camera.h"
#include "platform/builtins.h"
#include "stage_world.h"
#include "stages/sections.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {
namespace {

constexpr double hero_hw = 5, hero_hh = 27;
constexpr double margin = 8;       // nearest a hero comes to the view's sides
constexpr double fall_line = 268;  // below the view's top, a hero has fallen out

bool ground_under(const World& w, double x, double y, double hw) {
    return w.collision_rectangle(x - hw, y + 1, x + hw, y + 4, obj::o_plat, nullptr) != nullptr;
}
bool in_wall(const World& w, double x, double y, double hw, double hh) {
    return w.collision_rectangle(x - hw + 1, y - hh + 1, x + hw - 1, y - 1, obj::o_wall, nullptr) != nullptr;
}

const int gameplay_rooms[] = {r_stage0a, r_stage0b, r_stage0c, r_stage1a, r_stage1b, r_stage1c,
                              r_stage1d, r_stage2a, r_stage2b, r_stage2c, r_stage2d, r_stage3a,
                              r_stage3b, r_stage3c, r_stage3d, r_stage4a, r_stage4b, r_stage4c};
const int boss_rooms[] = {r_stage0c, r_stage1d, r_stage2d, r_stage3d, r_stage4b, r_stage4c};

std::string room_name(int room) { return game_assets().room(room)->name; }

TEST(RoomsLint, HeroesAreBornOnTheGroundAndStayThereThroughTheFirstSteps) {
    for (int room : gameplay_rooms) {
        SCOPED_TRACE(room_name(room));
        StageWorld sw;
        sw.enter(room, 2);
        const World& w = sw.w();
        for (int n = 0; n < 2; ++n) {
            const Actor* h = sw.hero(n);
            ASSERT_NE(h, nullptr);
            const double x = h->xstart, y = h->ystart;
            EXPECT_FALSE(in_wall(w, x, y, hero_hw, hero_hh)) << "hero " << n << " is born inside a wall";
            if (h->anim == "fall") {
                // Born in the air: something below to land on, inside the room.
                EXPECT_TRUE(w.collision_rectangle(x - hero_hw, y, x + hero_hw, w.room_height(), obj::o_plat, nullptr))
                    << "hero " << n << " falls into nothing";
            } else {
                EXPECT_TRUE(ground_under(w, x, y, hero_hw)) << "hero " << n << " is not born on the ground";
            }
        }
        // The first camera moves (the view follows from nowhere) must not shove a hero about.
        sw.steps(90);
        for (int n = 0; n < 2; ++n) {
            const Actor* h = sw.hero(n);
            ASSERT_NE(h, nullptr) << "hero " << n << " fell out of the view";
            EXPECT_TRUE(dynamic_cast<const o_player*>(h)->grounded_state()) << "hero " << n << " stands";
            EXPECT_NEAR(h->x, h->xstart, 0.001) << "hero " << n << " was pushed by the view";
            EXPECT_FALSE(in_wall(w, h->x, h->y, hero_hw, hero_hh)) << "hero " << n;
        }
    }
}

TEST(RoomsLint, BossRoomsAreOneViewWithAWallFloorUnderTheHeroes) {
    const std::pair<int, double> floors[] = {{r_stage0c, 208}, {r_stage1d, 176}, {r_stage2d, 208},
                                             {r_stage3d, 208}, {r_stage4b, 192}, {r_stage4c, 192}};
    for (auto [room, top] : floors) {
        SCOPED_TRACE(room_name(room));
        const RoomAsset& r = *game_assets().room(room);
        EXPECT_EQ(r.width, 400);
        EXPECT_EQ(r.height, 240);
        StageWorld sw;
        sw.enter(room, 2);
        const World& w = sw.w();
        for (double x : {24.0, 200.0, 376.0}) {
            const Instance* floor = w.collision_point(x, top, obj::o_wall, nullptr);
            ASSERT_NE(floor, nullptr) << "no wall floor at x " << x;
            EXPECT_EQ(floor->bbox_top(), top) << "at x " << x;
        }
    }
}

// Calls f for every instance placed in every gameplay room, in a world that has entered the room.
void each_placed(const std::function<void(World&, const PlacedInstance&, int object)>& f) {
    for (int room : gameplay_rooms) {
        SCOPED_TRACE(room_name(room));
        StageWorld sw;
        sw.enter(room);
        World& w = sw.w();
        for (const PlacedInstance& p : game_assets().room(room)->instances) f(w, p, w.objects().find(p.object));
    }
}

// The enemies that stand on the ground stand on their ground where they are placed, clear of walls.
TEST(RoomsLint, PlacedStandingEnemiesStandOnSomething) {
    struct Kind {
        int object;
        double hw, hh;
    };
    // clang-format off
    const Kind kinds[] = {
        {obj::o_enemy00, 6, 27},  {obj::o_enemy00a, 6, 27}, {obj::o_enemy12, 6, 27},  {obj::o_enemy12a, 6, 27},
        {obj::o_enemy08, 6, 27},  {obj::o_enemy08a, 6, 27}, {obj::o_enemy08b, 6, 27}, {obj::o_enemy09, 6, 27},
        {obj::o_enemy06, 6, 27},  {obj::o_enemy02, 8, 19},  {obj::o_enemy02a, 8, 19}, {obj::o_enemy02b, 8, 19},
        {obj::o_enemy03, 6, 27},  {obj::o_enemy03a, 6, 27}, {obj::o_enemy17, 14, 31}, {obj::o_enemy16, 10, 15},
    };
    // clang-format on
    each_placed([&](World& w, const PlacedInstance& p, int obj) {
        for (const Kind& k : kinds) {
            if (k.object != obj) continue;
            EXPECT_TRUE(ground_under(w, p.x, p.y, k.hw)) << p.object << " at " << p.x << ", " << p.y;
            EXPECT_FALSE(in_wall(w, p.x, p.y, k.hw, k.hh)) << p.object << " at " << p.x << ", " << p.y;
        }
    });
}

// The crawler hurries and the mine arms only for a hero whose feet are level
// with its own, and neither ever falls: each must lie where a standing hero's
// feet are, on a floor's top row (its creation lifts it a pixel onto the hero's).
TEST(RoomsLint, CrawlersAndMinesLieOnTheRowsTheHeroesStandOn) {
    struct Kind {
        int object;
        double hw, hh;
    };
    const Kind kinds[] = {{obj::o_enemy01, 6, 9}, {obj::o_enemy04, 7, 6}};
    int placed = 0;
    each_placed([&](World& w, const PlacedInstance& p, int obj) {
        for (const Kind& k : kinds) {
            if (k.object != obj) continue;
            ++placed;
            const double feet = p.y - 1;
            const Instance* floor = w.collision_point(p.x, p.y, obj::o_plat, nullptr);
            EXPECT_TRUE(floor && floor->bbox_top() == p.y)
                << p.object << " at " << p.x << ", " << p.y << " is not on a floor's top row";
            EXPECT_TRUE(ground_under(w, p.x, feet, k.hw)) << p.object << " at " << p.x << ", " << p.y;
            EXPECT_FALSE(in_wall(w, p.x, feet, k.hw, k.hh)) << p.object << " at " << p.x << ", " << p.y;
        }
    });
    EXPECT_GT(placed, 0) << "no crawler or mine is placed anywhere";
}

// A drip with no acid under it would drop forever, and a ceiling drop made in a wall
// splashes at once.
TEST(RoomsLint, DripsHangOverAcidAndCeilingDropsClearOfWalls) {
    each_placed([](World& w, const PlacedInstance& p, int obj) {
        if (obj == obj::o_blt_e08_hat) {
            EXPECT_TRUE(w.collision_rectangle(p.x, p.y, p.x, w.room_height(), obj::o_blt_e07, nullptr))
                << "a drip at " << p.x << ", " << p.y << " over no acid";
        }
        if (obj == obj::o_blt_e20_hat) {
            Instance* drop = w.create(obj::o_blt_e20, p.x, p.y);
            EXPECT_FALSE(w.place_meeting(*drop, p.x, p.y, obj::o_wall))
                << "a ceiling drop at " << p.x << ", " << p.y << " in a wall";
            w.destroy(*drop);
        }
    });
}

// o_wall's mask is 8 x 8 from its top-left pixel: a room's walls, drawn in whole
// 16-pixel tiles, are scaled in two units a tile (tools/make_rooms.py checks the
// solid cells against the rooms' design when it writes them).
TEST(RoomsLint, WallsAreMeasuredInEightPixelUnitsTwoATile) {
    for (int room : gameplay_rooms) {
        SCOPED_TRACE(room_name(room));
        StageWorld sw;
        sw.enter(room);
        const World& w = sw.w();
        const SpriteAsset* mask = game_assets().sprite(w.objects().info(obj::o_wall)->mask);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->width, 8);
        EXPECT_EQ(mask->height, 8);
        EXPECT_EQ(mask->xorigin, 0);
        EXPECT_EQ(mask->yorigin, 0);
        for (const PlacedInstance& p : game_assets().room(room)->instances) {
            if (p.object != "o_wall") continue;
            // A 16-pixel tile is two units: the room's rectangles are whole tiles.
            EXPECT_DOUBLE_EQ(std::fmod(p.xscale, 2), 0) << p.x << ", " << p.y;
            EXPECT_DOUBLE_EQ(std::fmod(p.yscale, 2), 0) << p.x << ", " << p.y;
        }
    }
}

// A rail patroller gets its rail only from its creation code: without it, it stands guard.
std::string patrollers_without_rail(const RoomAsset& r) {
    std::ostringstream err;
    for (const PlacedInstance& p : r.instances) {
        if (p.object != "o_enemy19") continue;
        if (!p.init) err << "a patroller at " << p.x << ", " << p.y << " has no creation code giving its init; ";
    }
    return err.str();
}

TEST(RoomsLint, RailPatrollersAreGivenTheirRailsAndTheRuleCatchesOneWithout) {
    for (int room : gameplay_rooms) {
        const RoomAsset& r = *game_assets().room(room);
        EXPECT_EQ(patrollers_without_rail(r), "") << r.name;
    }
    RoomAsset shaft = *game_assets().room(r_stage3c);
    int patrollers = 0;
    for (PlacedInstance& p : shaft.instances)
        if (p.object == "o_enemy19" && patrollers++ == 4) p.init.reset();
    EXPECT_EQ(patrollers, 9);
    EXPECT_NE(patrollers_without_rail(shaft), "");
}

TEST(RoomsLint, NoSpearTurretInABossRoom) {
    // A boss room clears every enemy shot, the turret's spear with it.
    for (int room : boss_rooms) {
        for (const PlacedInstance& p : game_assets().room(room)->instances)
            EXPECT_NE(p.object, "o_enemy09") << room_name(room) << " at " << p.x;
    }
}

// The stage 2 core opens only once its three parts are dead, and the room makes
// only the guns: without its one static part the fight never ends, with two it
// opens while one still stands. The part stands where the core's machine says.
TEST(RoomsLint, TheStageTwoBossRoomHoldsExactlyOneStaticPartAndNoOtherRoomAny) {
    const CoreMachine::Piece& part = CoreMachine::part;
    for (int room : gameplay_rooms) {
        int parts = 0;
        for (const PlacedInstance& p : game_assets().room(room)->instances) {
            if (game_assets().object_numbers.at(p.object) != part.object) continue;
            ++parts;
            EXPECT_DOUBLE_EQ(p.x, part.x) << room_name(room);
            EXPECT_DOUBLE_EQ(p.y, part.y) << room_name(room);
        }
        EXPECT_EQ(parts, room == r_stage1d ? 1 : 0) << room_name(room);
    }
}

TEST(RoomsLint, SpawnersReleaseOntoAFloorAtLeast16PxBelowThemNeverIntoAPit) {
    const int spawners[] = {obj::o_enemy10, obj::o_enemy10a, obj::o_enemy10b};
    constexpr double walker_hw = 5, release = 16;
    each_placed([&](World& w, const PlacedInstance& p, int obj) {
        if (std::find(std::begin(spawners), std::end(spawners), obj) == std::end(spawners)) return;
        // The walker starts `release` below the hatch and falls onto the first platform under it.
        EXPECT_FALSE(
            w.collision_rectangle(p.x - walker_hw, p.y + 1, p.x + walker_hw, p.y + release - 1, obj::o_plat, nullptr))
            << p.object << " at " << p.x << ", " << p.y << ": its floor is closer than " << release << " px";
        EXPECT_TRUE(w.collision_rectangle(p.x - walker_hw, p.y + release, p.x + walker_hw, w.room_height(), obj::o_plat,
                                          nullptr))
            << p.object << " at " << p.x << ", " << p.y << " releases into a pit";
    });
}

// ---- the sections' numbers against their rooms ----

// What is known of a bound as the phases go: a number, or the view's position (unknown).
using Known = std::optional<double>;

struct Bounds {
    Known b[4];
    Known& operator[](Bound x) { return b[int(x)]; }
};

struct Range {
    double lo, hi;  // the hero's coordinate can be anywhere in [lo, hi]
};

bool x_axis(Bound b) { return b == Bound::min_x || b == Bound::max_x; }

std::string check_section(const SectionRoom& t, double w, double h) {
    std::ostringstream err;
    const double right = w - view_w, bottom = h - view_h;
    auto limit = [&](Bound b) { return x_axis(b) ? right : bottom; };
    auto value = [&](const BoundValue& v) -> Known {
        switch (v.kind) {
        case BoundValue::Kind::constant: return v.value;
        case BoundValue::Kind::room_right: return right;
        case BoundValue::Kind::room_bottom: return bottom;
        default: return std::nullopt;
        }
    };
    auto in_range = [&](Bound b, double v, const char* what, int phase) {
        if (v < 0 || v > limit(b))
            err << "phase " << phase << ": " << what << " " << v << " is outside 0.." << limit(b) << "; ";
    };
    Bounds bounds{{0.0, right, 0.0, bottom}};
    for (const BoundSet& s : t.start) {
        bounds[s.bound] = value(s.value);
        in_range(s.bound, *bounds[s.bound], "a starting bound", -1);
    }
    for (size_t k = 0; k < t.phases.size(); ++k) {
        const Phase& p = t.phases[k];
        const int phase = int(k);
        // Where the eased bounds pin the view, the heroes are held within it.
        std::optional<Range> hx, hy;
        for (const Easing& e : p.easings) {
            Known target = e.target_bound ? bounds[*e.target_bound] : Known(e.target);
            if (!e.target_bound && target) in_range(e.bound, *target, "an easing target", phase);
            const bool pins =
                e.target_bound && x_axis(*e.target_bound) == x_axis(e.bound) && *e.target_bound != e.bound;
            if (pins && target) {
                if (x_axis(e.bound)) hx = Range{*target + margin, *target + view_w - margin};
                else hy = Range{*target + margin, *target + fall_line};
            }
            bounds[e.bound] = target;  // where it ends up if the phase waits long enough
        }
        for (const Condition& c : p.test) {
            if (c.subject == Condition::Subject::view_x) {
                in_range(Bound::min_x, c.value, "a view threshold", phase);
                continue;
            }
            const bool xs = c.subject == Condition::Subject::hero_x;
            // Anywhere the room holds a hero.
            const Range room = xs ? Range{margin, w - margin} : Range{margin, h};
            const Range held = (xs ? hx : hy).value_or(room);
            const bool upper = c.cmp != Condition::Cmp::at_least;
            const double v = c.value - (c.cmp == Condition::Cmp::below ? 1 : 0);
            const bool can = upper ? held.lo <= v : held.hi >= v;
            const bool always = upper ? held.hi <= v : held.lo >= v;
            const char* axis = xs ? "x" : "y";
            if (!can)
                err << "phase " << phase << ": no hero can reach " << axis << " " << c.value << " within " << held.lo
                    << ".." << held.hi << "; ";
            if (always && (xs ? hx : hy))
                err << "phase " << phase << ": the held view alone passes " << axis << " " << c.value << "; ";
        }
        for (const BoundSet& s : p.then) {
            bounds[s.bound] = value(s.value);
            if (bounds[s.bound]) in_range(s.bound, *bounds[s.bound], "a new bound", phase);
        }
    }
    return err.str();
}

TEST(RoomsLint, EverySectionsBoundsAndThresholdsFitItsRoom) {
    for (int room : gameplay_rooms) {
        StageWorld sw;
        sw.enter(room);
        const auto* s = dynamic_cast<const OrdinarySection*>(sw.stage());
        if (!s) continue;
        const RoomAsset& r = *game_assets().room(room);
        EXPECT_EQ(check_section(s->room_table(), r.width, r.height), "") << r.name;
    }
}

// The rule above on the rooms it was made for, and on rooms made wrong.
TEST(RoomsLint, TheHeldViewRuleCatchesRoomsOfTheWrongSize) {
    StageWorld sw;
    sw.enter(r_stage2c);
    const SectionRoom& climb = dynamic_cast<const OrdinarySection&>(*sw.stage()).room_table();
    sw.enter(r_stage4a);
    const SectionRoom& citadel = dynamic_cast<const OrdinarySection&>(*sw.stage()).room_table();
    sw.enter(r_stage1a);
    const SectionRoom& factory = dynamic_cast<const OrdinarySection&>(*sw.stage()).room_table();
    // Room 13: held at its right end, the heroes must still come back to x 680.
    EXPECT_EQ(check_section(climb, 1072, 1920), "");
    EXPECT_NE(check_section(climb, 1088, 1920), "");
    // Room 19: held at its right end, the heroes must not be at the exit already.
    EXPECT_EQ(check_section(citadel, 1168, 1920), "");
    EXPECT_NE(check_section(citadel, 1184, 1920), "");
    // Room 7: its bounds reach 1392 and 1600, its exit 2240.
    EXPECT_EQ(check_section(factory, 2256, 480), "");
    EXPECT_NE(check_section(factory, 1984, 480), "");
    EXPECT_NE(check_section(factory, 2240, 480), "");
}

}  // namespace
}  // namespace tb::stagetest
