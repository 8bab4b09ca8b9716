// Blows and deaths: what a hero takes from enemies, their hitboxes and shots,
// the level it loses, the protection after a blow, and a death that is
// counted once however many blows or removals reach it.
#include <gtest/gtest.h>
#include "enemies/o_hitbox_e.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

// One row of the table: the player's values before the blow, the damage, and the values expected
// after it. endu counts towards the loss of a level and starts again from 0 when one is lost.
struct Blow {
    double lv, endu, hp, damage;
    double hp_after, lv_after, endu_after;
    bool dies;
};

class HeroBlow : public ::testing::TestWithParam<Blow> {};

}  // namespace

TEST_P(HeroBlow, TakesHealthThenAtALevelItsEnduranceAndEveryFifthBlowTheLevel) {
    const Blow b = GetParam();
    PlayerWorld pw;
    pw.floor();
    pw.g().lv[0] = b.lv;
    pw.g().endu[0] = b.endu;
    pw.g().hp[0] = b.hp;
    // The hero faces left with the enemy 4 pixels to its right, so turning towards the enemy is a
    // visible change.
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, "stand", -1);
    pw.enemy(104, PlayerWorld::stand_y, b.damage);
    pw.step();
    EXPECT_EQ(pw.g().hp[0], b.hp_after);
    EXPECT_EQ(pw.g().lv[0], b.lv_after);
    EXPECT_EQ(pw.g().endu[0], b.endu_after);
    // A killed hero is gone from the world, so this branch checks only the globals and the effect
    // it left, and returns before h is read.
    if (b.dies) {
        EXPECT_EQ(pw.find_hero(0), nullptr);
        ASSERT_EQ(pw.count(obj::o_eft00), 1);
        EXPECT_EQ(pw.w().find(obj::o_eft00, 0)->image_xscale, 1);  // it had turned to the enemy
        EXPECT_EQ(pw.g().death, 1);
        return;
    }
    EXPECT_EQ(h.anim, "hurt");
    EXPECT_EQ(h.image_xscale, 1);  // turned towards the enemy...
    EXPECT_EQ(h.xspd, -1);         // ...and knocked away from it
    EXPECT_EQ(h.yspd, -3);
    EXPECT_EQ(h.miss, 1);
    EXPECT_TRUE(started(pw.sounds(), snd_hurt));
}

// Each row lists lv, endu, hp and damage, then hp, lv and endu after the blow, then whether it
// kills. In the third row hp goes from 5 to 4 and endu from 3 to 4, one short of the fifth blow,
// so level 2 stays. In the fourth, endu was already 4: the level drops to 1 and endu returns to 0.
INSTANTIATE_TEST_SUITE_P(Levels, HeroBlow,
                         ::testing::Values(Blow{0, 3, 5, 1, 4, 0, 3, false},  // level 0: endurance untouched
                                           Blow{1, 0, 5, 1, 4, 1, 1, false}, Blow{2, 3, 5, 1, 4, 2, 4, false},
                                           Blow{2, 4, 5, 1, 4, 1, 0, false},   // the fifth blow at level 2
                                           Blow{1, 4, 8, 2, 6, 0, 0, false},   // the fifth at level 1, of 2
                                           Blow{0, 0, 1, 2, -1, 0, 0, true},   // health is not clamped
                                           Blow{2, 4, 1, 1, 0, 2, 4, true}));  // a killing blow costs no level

TEST(HeroHurt, KnockedUpWithoutControlThenProtectedAndBlinkingFor75Steps) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y);
    FixtureEnemy& e = pw.enemy(101, PlayerWorld::stand_y);
    e.image_xscale = 12;  // wide enough to keep touching the hero throughout
    pw.step();
    ASSERT_EQ(h.anim, "hurt");
    EXPECT_EQ(h.image_xscale, 1);
    // No steering, no dash, no wall grab while hurt: normal gravity from -3.
    pw.key(0, Key::right, true);
    pw.tap(0, Key::rush);
    pw.step();
    // One step of gravity: -3 + 0.2.
    EXPECT_NEAR(h.yspd, -2.8, 1e-9);
    EXPECT_EQ(h.xspd, -1);
    EXPECT_EQ(h.anim, "hurt");
    pw.key(0, Key::right, false);
    // Starts at 1 because the step just made already belongs to the hurt state.
    int steps = 1;
    while (h.anim == "hurt" && steps < 60) {
        pw.step();
        ++steps;
        // The first blow took hp from 8 to 7. The wide enemy still overlaps the hero, so a second
        // hit would show at once.
        EXPECT_EQ(pw.g().hp[0], 7) << "hit again while hurt";
    }
    ASSERT_EQ(h.anim, "stand") << "lands before the 36 hurt steps are over";
    EXPECT_LT(steps, 36);
    // The miss flag covers only the hurt state itself. From here the protection rests on
    // miss_time, a stamp on the game clock 75 steps ahead.
    EXPECT_EQ(h.miss, 0);
    const double until = pw.g().time + 75;
    EXPECT_DOUBLE_EQ(h.miss_time, until);
    // Protected: touching the enemy does nothing, and the hero blinks.
    while (pw.g().time + 1 < until) {
        pw.step();
        ASSERT_EQ(pw.g().hp[0], 7) << pw.g().time;
        // The hero is hidden whenever the clock is a multiple of 3 and shown on the two steps
        // between.
        const bool third = std::fmod(pw.g().time, 3) == 0;
        EXPECT_EQ(h.shown(), !third) << pw.g().time;
    }
    pw.step();  // the clock reaches the stamp: hittable, and shown on every step
    EXPECT_TRUE(h.shown());
    EXPECT_EQ(pw.g().hp[0], 6);
}

TEST(HeroHurt, StayingInTheAirForTheWholeHurtGivesTheAirDashBack) {
    PlayerWorld pw;
    // There is no floor in this world, so the hurt state can end only by running out. The hero
    // starts without an air dash, which means the 1 checked at the end was given by the hurt.
    o_corvel& h = pw.hero(0, 100, 100, "fall");
    EXPECT_EQ(h.double_, 0);
    pw.enemy(104, 100);
    pw.step();
    ASSERT_EQ(h.anim, "hurt");
    // After 35 steps the hero is still hurt; the 36th, made separately below, ends it.
    pw.step(35);
    EXPECT_EQ(h.anim, "hurt");
    pw.step();
    EXPECT_EQ(h.anim, "fall");
    EXPECT_EQ(h.double_, 1);
    EXPECT_EQ(h.miss, 0);
    EXPECT_DOUBLE_EQ(h.miss_time, pw.g().time + 75);
}

TEST(HeroHurt, HarmlessOrUnhittableAttackersNeitherHurtNorTurn) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, "stand", -1);
    FixtureEnemy& waiting = pw.enemy(104, PlayerWorld::stand_y);
    // Each of the three attackers is ruled out for its own reason: this one by its miss flag, the
    // second enemy and the shot by a damage of 0. All stand to the right of a hero facing left, so
    // a wrong turn would show.
    waiting.miss = 1;
    pw.enemy(104, PlayerWorld::stand_y, 0);
    pw.shot(104, PlayerWorld::stand_y, 0, -1);
    pw.step();
    EXPECT_EQ(pw.g().hp[0], 8);
    EXPECT_EQ(h.image_xscale, -1);
    EXPECT_EQ(h.anim, "stand");
}

TEST(HeroHurt, AShotTurnsTheHeroOnlyByItsDirectionAndIsToldOfTheHit) {
    struct Case {
        double xd, facing_after;
    };
    // The shot stands to the hero's left in every case, yet one flying left turns the hero right.
    // Position therefore plays no part, and a shot with no direction leaves the facing as it was.
    for (const Case c : {Case{0, -1}, Case{1, -1}, Case{-1, 1}}) {
        PlayerWorld pw;
        pw.floor();
        o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, "stand", -1);
        FixtureShot& s = pw.shot(96, PlayerWorld::stand_y, 1, c.xd);
        pw.step();
        EXPECT_EQ(pw.g().hp[0], 7);
        EXPECT_EQ(h.image_xscale, c.facing_after) << c.xd;
        EXPECT_EQ(s.hits, 1);
    }
}

TEST(HeroHurt, AShotIsToldOfTheHitThatKilled) {
    PlayerWorld pw;
    pw.g().hp[0] = 1;
    pw.hero(0, 100, 100, "fall");
    FixtureShot& s = pw.shot(100, 100, 3);
    pw.step();
    EXPECT_EQ(pw.find_hero(0), nullptr);
    EXPECT_EQ(s.hits, 1);
    // The full damage is taken off, 1 - 3, with no stop at 0.
    EXPECT_EQ(pw.g().hp[0], -2);
}

TEST(HeroHurt, AnEnemyHitboxTurnsTheHeroToFaceItsOwner) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y);
    auto& box = dynamic_cast<o_hitbox_e&>(*pw.w().create(obj::o_hitbox_e, 100, PlayerWorld::stand_y));
    // With the hero's own mask at the hero's own place, the two are sure to overlap. Equal x also
    // means that only the box's image_xscale can tell the hero which way to turn.
    box.sprite_index = spr_mask_hero;
    box.image_xscale = 1;  // its owner faced right, so it stands to the hero's left
    box.ap = 2;
    pw.step();
    EXPECT_EQ(pw.g().hp[0], 6);
    EXPECT_EQ(h.image_xscale, -1);
    EXPECT_EQ(h.xspd, 1);
}

TEST(HeroDeath, TwoBlowsInTheStepOfADeathCountOnce) {
    PlayerWorld pw;
    pw.floor();
    pw.g().hp[0] = 1;
    pw.hero(0, 100, PlayerWorld::stand_y);
    pw.enemy(102, PlayerWorld::stand_y);
    pw.enemy(98, PlayerWorld::stand_y);
    pw.shot(100, PlayerWorld::stand_y);
    pw.step();
    EXPECT_EQ(pw.find_hero(0), nullptr);
    // Three attackers overlap the hero and each could kill. Health ends at 0 and not at -1 or -2,
    // so only the first blow was taken.
    EXPECT_EQ(pw.g().hp[0], 0);
    EXPECT_EQ(pw.count(obj::o_eft00), 1);
    EXPECT_EQ(pw.g().death, 1);
    EXPECT_EQ(pw.game().alarm[0], o_game::continue_delay);
}

TEST(HeroDeath, AGoneHeroTakesNoMoreBlowsAndNoSecondDeath) {
    PlayerWorld pw;
    pw.g().hp[0] = 1;
    o_corvel& h = pw.hero(0, 100, 100, "fall");
    // The calls are made directly, with no step between them, so the second blow and the fall both
    // reach a hero that is already dead. Health would drop to -1 if the second blow still counted.
    h.get_hurt(1);
    h.get_hurt(1);
    h.drop_die();
    EXPECT_EQ(pw.g().hp[0], 0);
    EXPECT_EQ(pw.g().death, 1);
    EXPECT_EQ(pw.count(obj::o_eft00), 1);
}

TEST(HeroDeath, BothHeroesKilledInOneStepStartOneContinue) {
    PlayerWorld pw(1);
    pw.floor();
    pw.g().hp = {1, 1};
    pw.hero(0, 100, PlayerWorld::stand_y);
    pw.hero(1, 300, PlayerWorld::stand_y);
    pw.enemy(100, PlayerWorld::stand_y);
    pw.enemy(300, PlayerWorld::stand_y);
    pw.step();
    EXPECT_EQ(pw.count(obj::o_player), 0);
    // Two death effects but one counted death: the continue belongs to the room running out of
    // heroes, not to each hero.
    EXPECT_EQ(pw.g().death, 1);
    EXPECT_EQ(pw.count(obj::o_eft00), 2);
}

TEST(HeroDeath, TheFirstOfTwoToDieLeavesTheGameRunning) {
    PlayerWorld pw(1);
    pw.floor();
    // Only player 2 is weakened, and the enemy stands on that hero alone. With the partner still
    // in the room, neither death nor play may change.
    pw.g().hp[1] = 1;
    pw.hero(0, 100, PlayerWorld::stand_y);
    pw.hero(1, 300, PlayerWorld::stand_y);
    pw.enemy(300, PlayerWorld::stand_y);
    pw.step();
    EXPECT_EQ(pw.find_hero(1), nullptr);
    EXPECT_NE(pw.find_hero(0), nullptr);
    EXPECT_EQ(pw.g().death, 0);
    EXPECT_EQ(pw.g().play, 1);
}
