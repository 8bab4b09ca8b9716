// A hero's way out of the room and back: falling out of the view and the
// continue, the two-player withdraw and return, and the change action.
#include <gtest/gtest.h>
#include "core/animation.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

constexpr double fall_line = 240 + 28;  // below the view's top edge, with the camera at 0

}  // namespace

TEST(HeroFall, OnlyBelowTheLineUnderTheViewAndEvenWhileLocked) {
    PlayerWorld pw(1);
    o_stage& st = pw.section();
    st.lock = 1;
    st.auto_ = 1;                                      // the camera stays where it is
    pw.hero(1, 300, 100, "wall");                      // the partner keeps the game running
    o_corvel& h = pw.hero(0, 100, fall_line, "wall");  // clinging: nothing moves it
    pw.step();
    ASSERT_NE(pw.find_hero(0), nullptr);
    EXPECT_DOUBLE_EQ(h.y, fall_line);
    h.y = fall_line + 0.001;
    pw.step();
    EXPECT_EQ(pw.find_hero(0), nullptr);
    EXPECT_EQ(pw.g().hp[0], 0);
    EXPECT_EQ(pw.count(obj::o_eft00), 0);  // a fall leaves no death effect
    EXPECT_TRUE(started(pw.sounds(), snd_hurt));
    EXPECT_EQ(pw.g().death, 0);
}

TEST(HeroFall, TheLastHeroFallingStartsTheContinueWhichReplaysTheRoom) {
    PlayerWorld pw;
    o_stage& st = pw.section();
    st.auto_ = 1;
    pw.g().lv[0] = 1;
    pw.g().endu[0] = 3;
    pw.g().ammo[0] = 5;
    o_corvel& h = pw.hero(0, 100, 100, "fall");
    int steps = 0;
    while (pw.find_hero(0) && steps < 100) {
        pw.step();
        ++steps;
    }
    ASSERT_EQ(pw.find_hero(0), nullptr);
    (void)h;
    EXPECT_EQ(pw.g().hp[0], 0);
    EXPECT_EQ(pw.g().lv[0], 1);  // a fall keeps the level
    EXPECT_EQ(pw.g().endu[0], 3);
    EXPECT_EQ(pw.g().death, 1);
    EXPECT_EQ(pw.g().play, 0);
    EXPECT_TRUE(started(pw.sounds(), snd_player_die));
    EXPECT_FALSE(started(pw.sounds(), snd_hurt));
    EXPECT_EQ(pw.game().alarm[0], o_game::continue_delay);
    pw.step(o_game::continue_delay);
    // The room again, from its start: no section object placed by the test survives it.
    EXPECT_EQ(pw.w().room(), pw.room());
    EXPECT_EQ(pw.count(obj::o_stage), 0);
    EXPECT_EQ(pw.g().hp[0], 8);
    EXPECT_EQ(pw.g().ammo[0], 5 + 20);
    EXPECT_EQ(pw.g().death, 1);
}

TEST(HeroInput, LockedHeroesReadNothing) {
    PlayerWorld pw;
    pw.floor();
    o_stage& st = pw.section();
    st.auto_ = 1;
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y);
    st.lock = 1;
    pw.key(0, Key::right, true);
    // The tap is released after the locked step, so this jump is lost rather than kept for later.
    // Once the lock is lifted only the held right key remains, and the hero walks instead of
    // jumping.
    pw.tap(0, Key::jump);
    pw.step();
    EXPECT_EQ(h.xi, 0);
    EXPECT_EQ(h.anim, "stand");
    st.lock = 0;
    pw.step();
    EXPECT_EQ(h.xi, 1);
    EXPECT_EQ(h.anim, "walk");
}

TEST(HeroInput, ChangeCyclesTheSubWeaponWithItsSound) {
    PlayerWorld pw;
    pw.floor();
    pw.hero(0, 100, PlayerWorld::stand_y);
    // Starting from sub-weapon 0, the presses give 1, 2, back to 0, then 1: three sub-weapons in a
    // ring.
    for (double expected : {1, 2, 0, 1}) {
        pw.tap(0, Key::change);
        pw.step();
        EXPECT_EQ(pw.g().vice[0], expected);
        EXPECT_TRUE(started(pw.sounds(), snd_change));
        // A step with the key up separates one press from the next, so each tap counts as a new
        // one.
        pw.step();
    }
}

TEST(HeroInput, ChangeDuringASubWeaponPoseDoesNothing) {
    PlayerWorld pw;
    pw.floor();
    pw.g().ammo[0] = 10;
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y);
    pw.tap(0, Key::weapon);
    pw.step();
    ASSERT_EQ(h.anim, "cast");
    pw.tap(0, Key::change);
    pw.step();
    EXPECT_EQ(pw.g().vice[0], 0);
    EXPECT_FALSE(started(pw.sounds(), snd_change));
}

TEST(HeroSubWeapon, PoseBySubWeaponAndPostureOnlyWithTheAmmunitionForIt) {
    struct Case {
        int vice, pose;
        double ammo;
        const char* state;
        int thrown;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 1, "cast", obj::o_blt_p00},  {0, 1, 1, "scast", obj::o_blt_p00},
        {1, 0, 2, "shot", -1},              {1, 2, 2, "ashot", -1},
        {2, 2, 3, "acast", obj::o_blt_p02}, {2, 1, 3, "scast", obj::o_blt_p02},
        {0, 0, 0, "stand", -1},             {1, 1, 1, "stand", -1}, {2, 2, 2, "stand", -1},
        {0, 3, 5, "stand", -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        PlayerWorld pw;
        pw.g().vice[0] = c.vice;
        pw.g().ammo[0] = c.ammo;
        o_corvel& h = pw.hero(0, 100, 100, "stand");
        h.use_vice(c.pose);
        EXPECT_EQ(h.anim, c.state) << c.vice << " " << c.pose << " " << c.ammo;
        EXPECT_EQ(h.wpnblt, c.thrown) << c.vice << " " << c.pose;
        EXPECT_EQ(h.mask_index, c.pose == 1 && h.anim != "stand" ? spr_mask_hero_low : spr_mask_hero);
        EXPECT_EQ(pw.g().ammo[0], c.ammo);  // paid when the weapon leaves the hand
    }
}

TEST(HeroSubWeapon, TheSecondHeroThrowsItsOwnObjects) {
    PlayerWorld pw(1);
    pw.g().ammo[1] = 10;
    pw.g().vice[1] = 2;
    o_corvel& h = pw.hero(1, 100, 100, "stand");
    EXPECT_EQ(h.depth, 4);
    h.use_vice(0);
    EXPECT_EQ(h.wpnblt, obj::o_blt_p02b);
    EXPECT_EQ(h.pblt, (std::array<int, 2>{obj::o_blt_p04b, obj::o_blt_p05b}));
}

TEST(HeroDepth, TheTwoHeroesTradeDrawingOrderEveryStep) {
    PlayerWorld pw(1);
    pw.floor();
    o_corvel& a = pw.hero(0, 100, PlayerWorld::stand_y);
    o_corvel& b = pw.hero(1, 200, PlayerWorld::stand_y);
    for (int i = 0; i < 3; ++i) {
        pw.step();
        // The depths are 4 and 5, so a sum of 9 means the two never share one. The first hero goes
        // 4, 5, 4 over the three steps while the second goes 5, 4, 5.
        EXPECT_EQ(a.depth + b.depth, 9);
        EXPECT_EQ(a.depth, i % 2 == 0 ? 4 : 5);
    }
}

// ---- withdraw and return ----

namespace {

// Two heroes on the floor of a room with its stage controller.
struct TwoPlayers {
    PlayerWorld pw{1};
    o_stage* st;
    o_corvel* a;
    o_corvel* b;
    TwoPlayers() {
        pw.floor();
        st = &pw.section();
        st->auto_ = 1;  // the camera stays on the room's top half, where the floor is
        a = &pw.hero(0, 150, PlayerWorld::stand_y);
        b = &pw.hero(1, 200, PlayerWorld::stand_y);
    }
    void withdraw(int n) {
        pw.key(n, Key::up, true);
        pw.tap(n, Key::change);
        pw.step();
        pw.key(n, Key::up, false);
    }
};

}  // namespace

TEST(HeroWithdraw, FadesApartFor16StepsAtTheCostOfOneHealthThenGoes) {
    TwoPlayers t;
    t.withdraw(1);
    o_corvel& b = *t.b;
    ASSERT_EQ(b.anim, "leave");
    EXPECT_EQ(t.pw.g().leave[1], 1);
    EXPECT_EQ(t.pw.g().hp[1], 7);
    EXPECT_EQ(t.pw.g().vice[1], 0);  // no sub-weapon change with it
    EXPECT_EQ(b.miss, 1);
    EXPECT_TRUE(started(t.pw.sounds(), snd_rush));
    EXPECT_DOUBLE_EQ(b.sx, 1);
    const double x = b.x, y = b.y;
    t.pw.tap(1, Key::change);  // nothing during the withdraw
    t.pw.step(14);
    EXPECT_DOUBLE_EQ(b.sx, 15);
    EXPECT_NEAR(b.image_alpha, 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(b.x, x);
    EXPECT_DOUBLE_EQ(b.y, y);
    EXPECT_EQ(t.pw.g().vice[1], 0);
    t.pw.step();
    EXPECT_EQ(t.pw.find_hero(1), nullptr);
    EXPECT_EQ(t.pw.g().leave[1], 1);
    EXPECT_EQ(t.pw.g().death, 0);
}

TEST(HeroWithdraw, NotOfferedAloneAtOneHealthWithThePartnerAwayOrInABossRoom) {
    enum What { alone, weak, partner_away, boss_room, no_up };
    for (What what : {alone, weak, partner_away, boss_room, no_up}) {
        PlayerWorld pw(1);
        pw.floor();
        o_stage& st = pw.section();
        if (what == boss_room) st.lv_add = 1;
        if (what == weak) pw.g().hp[0] = 1;
        o_corvel& a = pw.hero(0, 150, PlayerWorld::stand_y);
        if (what != alone) pw.hero(1, 200, PlayerWorld::stand_y);
        if (what == partner_away) pw.g().leave[1] = 1;
        if (what != no_up) pw.key(0, Key::up, true);
        pw.tap(0, Key::change);
        pw.step();
        EXPECT_NE(a.anim, "leave") << what;
        EXPECT_EQ(pw.g().vice[0], 1) << what;  // the change action cycles instead
    }
}

TEST(HeroReturn, RejoinsBesideThePartnerFadingInThenProtected) {
    TwoPlayers t;
    t.withdraw(1);
    t.pw.step(15);
    ASSERT_EQ(t.pw.find_hero(1), nullptr);
    t.pw.key(1, Key::up, true);
    t.pw.tap(1, Key::change);
    t.pw.step();  // the stage controller brings player 2 back at player 1's place
    t.pw.key(1, Key::up, false);
    o_corvel* b = t.pw.find_hero(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->object_index, obj::o_corvel2);
    EXPECT_EQ(b->anim, "back");
    EXPECT_DOUBLE_EQ(b->x, t.a->x);
    EXPECT_DOUBLE_EQ(b->sx, 16);
    EXPECT_DOUBLE_EQ(b->image_alpha, 0.2);
    EXPECT_EQ(b->miss, 1);
    EXPECT_TRUE(b->shown());  // no blinking while it fades in
    t.pw.tap(1, Key::change);
    t.pw.step(15);
    EXPECT_EQ(b->anim, "back");
    EXPECT_DOUBLE_EQ(b->sx, 1);
    EXPECT_EQ(t.pw.g().vice[1], 0);
    t.pw.step();
    EXPECT_EQ(b->anim, "stand");
    EXPECT_EQ(t.pw.g().leave[1], 0);
    EXPECT_EQ(b->miss, 0);
    EXPECT_DOUBLE_EQ(b->miss_time, t.pw.g().time + 75);
    EXPECT_DOUBLE_EQ(b->image_alpha, 1);
    EXPECT_EQ(t.pw.g().hp[1], 7);  // returning costs nothing more
}

TEST(HeroReturn, InTheAirItEndsInFall) {
    PlayerWorld pw(1);
    o_corvel& b = pw.hero(1, 200, 100, "back");
    pw.step(16);
    EXPECT_EQ(b.anim, "fall");
    EXPECT_DOUBLE_EQ(b.y, 100);  // no gravity while returning
}

TEST(HeroWithdraw, ThePartnerDyingMeanwhileLeavesNoOneAndStartsTheContinue) {
    TwoPlayers t;
    t.withdraw(0);
    ASSERT_EQ(t.a->anim, "leave");
    // Player 2 is killed while player 1 still fades out.
    t.pw.g().hp[1] = 1;
    t.pw.enemy(200, PlayerWorld::stand_y);
    t.pw.step();
    ASSERT_EQ(t.pw.find_hero(1), nullptr);
    EXPECT_EQ(t.pw.g().death, 0);  // player 1 was still in the room
    t.pw.step(14);
    ASSERT_EQ(t.pw.count(obj::o_player), 0);
    // The last one out started the continue.
    EXPECT_EQ(t.pw.g().death, 1);
    EXPECT_EQ(t.pw.g().play, 0);
    EXPECT_EQ(t.pw.game().alarm[0], o_game::continue_delay);
    t.pw.step(o_game::continue_delay);
    EXPECT_EQ(t.pw.g().hp, (PerPlayer{8, 8}));
    EXPECT_EQ(t.pw.g().leave, (PerPlayer{0, 0}));
    EXPECT_EQ(t.pw.g().death, 1);
}

TEST(HeroStop, AtASectionsEndGroundedHeroesStandAndAllCanBeHitAgain) {
    // Ground states stand; the air and the wall keep their state.
    const std::pair<const char*, const char*> cases[] = {{"walk", "stand"}, {"punch", "stand"}, {"squat", "stand"},
                                                         {"jump", "jump"},  {"hurt", "hurt"},   {"wall", "wall"}};
    for (const auto& [from, to] : cases) {
        PlayerWorld pw;
        pw.floor();
        o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, from);
        h.miss_time = 500;
        h.miss = 1;
        h.stop();
        EXPECT_EQ(h.anim, to) << from;
        EXPECT_EQ(h.miss_time, 0) << from;
        EXPECT_EQ(h.miss, 0) << from;
    }
}
