// The stage controller's room start, hero placing, re-join, fade and the
// values other objects read on it.
#include <gtest/gtest.h>
#include "controllers/o_game.h"
#include "platform/builtins.h"
#include "stage_fixture.h"

using namespace tb;
using namespace tb::test;

// Runs the room controller inside a small world and checks the globals, instances, camera and
// pixels it leaves behind. Creating the n_section object runs o_stage's create handler and then
// the test's TestSection::setup hook, while step_logic stands in for a section's own step. Both
// hooks are static and StageWorld's constructor clears them, so a test sets them only after
// building its world. Creating the section also clears leave, so a test that needs a player
// withdrawn afterwards sets the flag once the section exists.
TEST(StageController, CreateSetsTheRoomStartState) {
    StageWorld sw(1000, 480);
    sw.start().start(room_stage);
    GameGlobals& g = sw.g();
    // These three values differ from what the create handler must write (room_stage is 4, not 9),
    // so the checks cannot pass on leftovers.
    g.play = 0;
    g.back_room = 9;
    g.leave = {1, 1};
    o_stage& s = *static_cast<o_stage*>(sw.w().create(n_section, 0, 0));
    EXPECT_EQ(g.play, 1);
    EXPECT_EQ(g.back_room, room_stage);
    EXPECT_EQ(g.leave, (PerPlayer{0, 0})) << "a withdrawn player takes part again";
    EXPECT_EQ(s.depth, -50);
    EXPECT_EQ(s.step, 0);
    EXPECT_EQ(s.alpha, 0);
    EXPECT_EQ(s.quake, 0);
    EXPECT_EQ(s.min_x, 0);
    EXPECT_EQ(s.min_y, 0);
    // The camera limits are the room size less the 400 by 240 view: 1000 - 400 = 600 and 480 - 240
    // = 240.
    EXPECT_EQ(s.max_x, 600);
    EXPECT_EQ(s.max_y, 240);
    EXPECT_EQ(s.cmin_x, 160);
    EXPECT_EQ(s.cmax_x, 240);
    EXPECT_EQ(s.cmin_y, 96);
    EXPECT_EQ(s.cmax_y, 160);
    EXPECT_EQ(s.px, (std::array<double, 2>{-1, -1}));
    EXPECT_EQ(s.py, (std::array<double, 2>{-1, -1}));
    EXPECT_EQ(s.lock, 0);
    EXPECT_EQ(s.auto_, 0);
    EXPECT_EQ(s.ammo_add, 20);
    EXPECT_EQ(s.lv_add, 0);
    EXPECT_EQ(s.po, (std::array<int, 2>{167, 131}));

    nlohmann::json dump;
    VarWriter out(dump);
    s.dump_vars(out);
    for (const char* name :
         {"step", "alpha", "quake", "min_x", "min_y",    "max_x",  "max_y", "cmin_x", "cmax_x", "cmin_y", "cmax_y",
          "px",   "py",    "lock",  "auto",  "ammo_add", "lv_add", "po",    "vx",     "vy",     "qx",     "qy"})
        EXPECT_TRUE(dump.contains(name)) << name;
    // `auto` is a C++ keyword, so the member carries an underscore that must not leak into the
    // dumped name.
    EXPECT_FALSE(dump.contains("auto_"));
}

TEST(StageController, SectionObjectIsReachedThroughTheAccessor) {
    EXPECT_EQ(stage_ctrl(), nullptr) << "no world";
    StageWorld sw;
    sw.start().start(room_stage);
    EXPECT_EQ(stage_ctrl(), nullptr) << "a room without a section object";
    Instance* section = sw.w().create(n_section, 0, 0);
    EXPECT_EQ(stage_ctrl(), section) << "a child of o_stage answers for o_stage";
    // The lookup has to come back empty straight away, with no step in between; a pointer
    // remembered from the earlier call would dangle here.
    sw.w().destroy(*section);
    EXPECT_EQ(stage_ctrl(), nullptr);
}

TEST(StageController, PlayerBornPlacesTheHeroes) {
    // clang-format off
    struct Case {
        const char* what;
        int players;
        double x, y, dir;
        const char* anim;
        PerPlayer hp_before, hp_after;
        PerPlayer leave_before;
    } cases[] = {
        {"one player: only the first hero, whatever the second's health", 1, 104, 191, 1, "appear", {8, 0}, {8, 0}, {0, 0}},
        {"two players: the second 24 behind the first", 2, 104, 191, 1, "appear", {8, 8}, {8, 8}, {0, 0}},
        {"facing left: behind is to the right", 2, 300, 80, -1, "fall", {6, 7}, {6, 7}, {0, 0}},
        {"a hero who died comes back with 5 health", 2, 64, 207, 1, "stand", {3, 0}, {3, 5}, {0, 0}},
        {"health below 0 too", 2, 64, 207, 1, "stand", {-1, 2}, {5, 2}, {0, 0}},
        {"a withdrawn player is back, keeping its health", 2, 64, 207, 1, "stand", {8, 3}, {8, 3}, {0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageWorld sw;
        sw.start().start(room_stage);
        // `two` is the player count less one. It, the health and the leave flags are written
        // before the section is created, because player_born runs inside that creation through the
        // setup hook.
        sw.g().two = c.players - 1;
        sw.g().hp = c.hp_before;
        sw.g().leave = c.leave_before;
        TestSection::setup = [&](TestSection& s) { s.player_born(c.x, c.y, c.dir, c.anim); };
        sw.w().create(n_section, 0, 0);
        EXPECT_EQ(sw.g().hp, c.hp_after);
        ASSERT_EQ(sw.heroes(), c.players);
        for (int i = 0; i < c.players; ++i) {
            Actor* h = sw.hero_of(i);
            ASSERT_NE(h, nullptr) << "hero " << i;
            EXPECT_EQ(h->object_index, i == 0 ? obj::o_corvel : obj::o_corvel2);
            // Hero i stands 24 * i behind the first, against the facing: 104 with direction 1 puts
            // the second at 80, and 300 with direction -1 puts it at 324.
            EXPECT_EQ(h->x, c.x - c.dir * 24 * i);
            EXPECT_EQ(h->y, c.y);
            EXPECT_EQ(h->image_xscale, c.dir);
            EXPECT_EQ(h->anim, c.anim);
            EXPECT_TRUE(h->anim_on);
        }
    }
}

TEST(StageController, PlayerBornRefusesAHeroObjectThatIsNoActor) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    // po holds the object number to create for each player. The create handler fills it in, so the
    // swap has to follow enter(); Backdrop derives from Instance and not from Actor.
    s.po[0] = n_backdrop;
    EXPECT_THROW(s.player_born(0, 0, 1, "stand"), RunnerError);
}

namespace {

// Two-player mode, the second player withdrawn: the first hero alone, facing left.
struct Rejoin : StageWorld {
    o_stage* s = nullptr;
    Actor* first = nullptr;
    Rejoin() {
        // The section must exist before the flag is set, since its create handler would put leave
        // back to {0, 0} and there would be nobody to bring back.
        s = &enter(2);
        g().leave = {0, 1};
        first = &hero(0, 300, 200);
        first->image_xscale = -1;
    }
    void press(int player) {
        input.set_key(key_up[player], true);
        input.set_key(key_change[player], true);
    }
};

}  // namespace

TEST(StageController, WithdrawnPlayerRejoinsWithUpAndChange) {
    Rejoin r;
    r.press(0);  // the first player has not withdrawn
    r.step();
    EXPECT_EQ(r.heroes(), 1);

    // Letting go for a step leaves only the second player's keys down in the next press, so the
    // return can be credited to that player alone.
    r.input.release_all_keys();
    r.step();
    r.press(1);
    r.step();
    ASSERT_EQ(r.heroes(), 2);
    Actor* back = r.hero_of(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->object_index, obj::o_corvel2);
    EXPECT_EQ(back->x, 300);
    EXPECT_EQ(back->y, 200);
    EXPECT_EQ(back->image_xscale, -1) << "facing the way its partner faces";
    EXPECT_EQ(back->anim, "back");
}

TEST(StageController, NoRejoinWhileLockedOutOfPlayOrWithoutOneHero) {
    // clang-format off
    struct Case {
        const char* what;
        std::function<void(Rejoin&)> change;
    } cases[] = {
        {"locked", [](Rejoin& r) { r.s->lock = 1; }},
        {"out of play", [](Rejoin& r) { r.g().play = 0; }},
        {"one-player mode", [](Rejoin& r) { r.g().two = 0; }},
        {"no hero left", [](Rejoin& r) { r.w().destroy(*r.first); }},
        {"Change held from before, not pressed", [](Rejoin& r) {
             // This step uses up the moment Change goes down. The later press() then adds a fresh
             // Up to a Change that is merely held, which must not count.
             r.input.set_key(r.key_change[1], true);
             r.step();
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rejoin r;
        c.change(r);
        // Counted after the change, because one case destroys the hero: the baseline is 0 there
        // and 1 in the other cases.
        const int before = r.heroes();
        r.press(1);
        r.step();
        EXPECT_EQ(r.heroes(), before);
    }
}

TEST(StageController, AtMostOneRejoinPerStep) {
    // Both flags set with one hero left (the first player's own hero): only
    // player 0, checked first, comes back in this step.
    Rejoin r;
    r.g().leave = {1, 1};
    // Renumbering the lone hero means hero_of(0) finds nothing before the step, so the last check
    // passes only if player 0 was brought in. A second return in the same step would make the
    // count 3.
    r.first->n = 1;
    r.press(0);
    r.press(1);
    r.step();
    EXPECT_EQ(r.heroes(), 2);
    EXPECT_NE(r.hero_of(0), nullptr);
}

TEST(StageController, FadeCoversTheScreenAsAlphaRises) {
    // A section leaving its room raises alpha by 0.03 a step and goes once it
    // is above 1.2; the Draw GUI covers the white room at that opacity.
    StageWorld sw(800, 240, true);
    o_stage& s = sw.enter(1);
    sw.w().create(n_backdrop, 0, 0);
    int steps = 0, left_at = -1;
    TestSection::step_logic = [&](TestSection& t) {
        ++steps;
        t.alpha += 0.03;
        if (gt(t.alpha, 1.2)) {
            left_at = steps;
            room_goto(room_next);
        }
    };
    // Red byte of the pixel at column 600, row 360, near the middle of a picture 1200 pixels wide
    // with four bytes per pixel.
    auto brightness = [&] { return sw.renderer->pixels()[(360 * 1200 + 600) * 4]; };
    int black_at = -1;
    // Starts above the largest byte value so that the first comparison holds.
    double last = 256;
    for (int i = 1; i <= 60; ++i) {
        sw.step();
        // Leaves the loop before s.alpha is read, since s is the section object of the room that
        // was just left.
        if (sw.w().room() != room_stage) break;
        const double b = brightness();
        // One step of alpha is worth 0.03 * 255 = 7.65 levels, so a tolerance of 2 allows for
        // rounding but still catches a fade drawn one step late.
        EXPECT_NEAR(b, 255 * (1 - std::min(s.alpha, 1.0)), 2) << "step " << i << ", alpha " << s.alpha;
        EXPECT_LE(b, last);
        last = b;
        if (b == 0 && black_at < 0) black_at = i;
    }
    // After 33 steps alpha is 0.99, which leaves a brightness of about 2.5; step 34 brings it to
    // 1.02.
    EXPECT_EQ(black_at, 34) << "fully black once alpha reaches 1";
    // Forty additions come to about 1.2, which must not yet count as above it; the 41st gives
    // 1.23.
    EXPECT_EQ(left_at, 41) << "gone once alpha passes 1.2";
    EXPECT_EQ(sw.w().room(), room_next);
}

TEST(StageController, NothingCoversTheScreenAtAlphaZero) {
    StageWorld sw(800, 240, true);
    sw.enter(1);
    sw.w().create(n_backdrop, 0, 0);
    sw.step();
    EXPECT_EQ(sw.renderer->pixels()[(360 * 1200 + 600) * 4], 255);
}

TEST(StageController, ContinueTakesTheSectionsBonuses) {
    // The game controller's continue reads ammo_add and lv_add on the section object.
    StageWorld sw;
    o_stage& s = sw.enter(2);
    auto* game = static_cast<o_game*>(sw.w().create(obj::o_game, 0, 0));
    GameGlobals& g = sw.g();
    g.two = 1;
    g.back_room = room_stage;
    g.ammo = {10, 45};
    g.lv = {0, 2};
    s.ammo_add = 50;
    s.lv_add = 1;
    // Calling the handler directly avoids counting an alarm down, so no step can alter the values
    // set above.
    game->on_alarm(0);
    // Simply adding the bonuses would give 60 and 95 ammunition and a level of 3 for the second
    // player; instead both end at 50 and level 2 stays 2.
    EXPECT_EQ(g.ammo, (PerPlayer{50, 50}));
    EXPECT_EQ(g.lv, (PerPlayer{1, 2}));
}

TEST(StageController, RestartAlarmReplaysTheRoomAtFullHealth) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    PlacedInstance section;
    section.object = "o_stage_test";
    // The section made by enter() is not part of the room's data. Placing one under the name
    // registered for n_section lets the restarted room create its own.
    sw.f.assets.rooms[room_stage].instances = {section};
    sw.w().create(obj::o_game, 0, 0);
    sw.g().hp = {2, 3};
    // The number is copied now because s must not be used once the restart has replaced the
    // section.
    const int first = s.id;
    // An alarm at 1 runs out during the single step below.
    s.alarm[o_stage::restart_alarm] = 1;
    sw.cam() = {300, 200, 400, 240};
    sw.step();
    EXPECT_EQ(sw.g().hp, (PerPlayer{8, 8}));
    EXPECT_EQ(sw.w().room(), room_stage);
    EXPECT_EQ(sw.cam().x, 0) << "the replayed room starts at its corner, not where the camera was";
    EXPECT_EQ(sw.cam().y, 0);
    ASSERT_NE(stage_ctrl(), nullptr);
    EXPECT_NE(stage_ctrl()->id, first) << "the room started again";
}
