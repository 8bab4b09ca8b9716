// The final boss in room 21: its set-up, the intro, the seven-turn cycle of
// attacks and their lengths, and the low phase.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "enemies/o_blt_e47.h"
#include "enemies/o_blt_e48.h"
#include "final_boss_fixture.h"
#include "player/effects.h"

using namespace tb;
using namespace tb::test;

TEST(FinalBoss, StandsWhereTheRoomMadeItUnhittableThroughTheIntro) {
    StageFive r;
    o_enemy22& b = r.the_boss();
    o_stage4c& room = r.room();
    EXPECT_DOUBLE_EQ(b.x, 309);
    EXPECT_DOUBLE_EQ(b.y, 191);  // made at 192, lifted by the enemy base
    EXPECT_EQ(b.image_xscale, -1);
    EXPECT_EQ(b.anim, "ready");
    EXPECT_TRUE(b.visible);
    EXPECT_DOUBLE_EQ(b.ap, 2);
    EXPECT_DOUBLE_EQ(b.hp, 60);
    EXPECT_DOUBLE_EQ(b.lowhp, 30);
    EXPECT_DOUBLE_EQ(b.redhp, 15);
    EXPECT_EQ(b.strong, 2);
    EXPECT_EQ(b.drop, 0);
    EXPECT_EQ(b.mask_index, spr_mask_enemy22);
    EXPECT_DOUBLE_EQ(b.hw, 8);
    EXPECT_DOUBLE_EQ(b.hh, 31);
    EXPECT_EQ(b.ai, -1);
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.ammo_add, 50);
    EXPECT_EQ(room.lv_add, 1);

    // A hero standing in the boss and a punch box on it, all through the intro.
    o_player* h = r.hero(0);
    ASSERT_NE(h, nullptr);
    r.immortal = false;
    for (int s = 1; s < 80; ++s) {
        h->x = b.x;
        r.strike(0, 5);
        ASSERT_EQ(b.anim, "ready") << "step " << s;
        ASSERT_DOUBLE_EQ(b.hp, 60) << "struck during the intro at step " << s;
        ASSERT_DOUBLE_EQ(globals().hp[0], 8) << "hurt by the boss's body at step " << s;
        ASSERT_EQ(room.step, 0);
        ASSERT_EQ(room.lock, 1);
    }
    r.step();  // 80: the release, and the first report
    EXPECT_EQ(r.steps, 80);
    EXPECT_EQ(b.anim, "stand");
    EXPECT_EQ(b.miss, 0);
    EXPECT_EQ(b.ai, 0);
    EXPECT_EQ(room.step, 1);
    EXPECT_EQ(room.lock, 0);
}

TEST(FinalBoss, TwoPlayersMeetATougherBossWhoseLowPhaseComesSooner) {
    StageFive r(r_stage4c, 2);
    const o_enemy22& b = r.the_boss();
    EXPECT_DOUBLE_EQ(b.hp, 120);
    EXPECT_DOUBLE_EQ(b.lowhp, 50);
    EXPECT_DOUBLE_EQ(b.redhp, 15);
}

// Turns 1 and 4 toss a coin between two attacks; the others never vary.
TEST(FinalBoss, EachTurnOfTheCycleOpensItsOwnAttack) {
    StageFive r;
    using S = o_enemy22::S;
    // clang-format off
    const std::map<int, std::set<S>> attacks{
        {0, {S::shot}}, {1, {S::runa, S::shot}}, {2, {S::skill}}, {3, {S::runa}},
        {4, {S::skill, S::shot}}, {5, {S::runa}}, {6, {S::skill}},
    };
    // clang-format on
    for (const auto& [turn, expected] : attacks) {
        std::set<S> seen;
        for (int i = 0; i < 200; ++i) seen.insert(o_enemy22::attack_of(turn));
        EXPECT_EQ(seen, expected) << "turn " << turn;
    }
}

// Two whole cycles of the fight: the turns follow one another in order, each
// after 30 steps of standing, and every attack lasts as long as its states
// say. (A state entered by the logic counts its entry step as its first, one
// entered at another's loop starts counting in the next.)
TEST(FinalBoss, TheSevenTurnCycleAndTheLengthOfEveryAttack) {
    StageFive r;
    FinalBossLog log;
    log.attach(r);
    ASSERT_EQ(r.until_state("stand"), 80);
    // Stand 14 turns and let the fourteenth attack end.
    int stands = 1;
    ASSERT_GT(r.until(
                  [&] {
                      if (log.entries.back().anim == "stand" && log.entries.back().step == r.steps) ++stands;
                      return stands > 14;
                  },
                  2500),
              0);

    const std::map<std::string, int> length{{"shot", 35}, {"skill", 29}, {"skilla", 60}, {"runa", 24}, {"run", 120}};
    const std::map<std::string, std::string> next{
        {"shot", "stand"}, {"skill", "skilla"}, {"skilla", "stand"}, {"runa", "run"}, {"run", "stand"}};
    const std::vector<std::set<std::string>> turn_attack{{"shot"},          {"runa", "shot"}, {"skill"}, {"runa"},
                                                         {"skill", "shot"}, {"runa"},         {"skill"}};
    int turn = 0;
    const auto& e = log.entries;
    ASSERT_EQ(e[0].anim, "ready");
    ASSERT_EQ(e[1].anim, "stand");
    for (size_t i = 1; i + 1 < e.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i) + " (" + e[i].anim + ")");
        if (e[i].anim == "stand") {
            EXPECT_EQ(e[i].ai, turn % 7);
            EXPECT_EQ(e[i + 1].step - e[i].step, 30);
            EXPECT_EQ(turn_attack[turn % 7].count(e[i + 1].anim), 1u) << "turn " << turn << ": " << e[i + 1].anim;
            ++turn;
        } else {
            ASSERT_TRUE(length.count(e[i].anim));
            EXPECT_EQ(e[i + 1].anim, next.at(e[i].anim));
            EXPECT_EQ(e[i + 1].step - e[i].step, length.at(e[i].anim));
        }
    }
    EXPECT_EQ(turn, 14);
    EXPECT_EQ(e[2].anim, "shot") << "the first attack";
    // The eighth is the first of the second round.
    int eighth = 0;
    for (size_t i = 1, t = 0; i + 1 < e.size(); ++i)
        if (e[i].anim == "stand" && t++ == 7) eighth = int(i + 1);
    EXPECT_EQ(e[eighth].anim, "shot");
}

TEST(FinalBoss, TheShotLeavesThroughTheMuzzleFlashAndTheBossBacksAwayTwelvePixels) {
    StageFive r;
    ASSERT_GT(r.until_state("shot"), 0);
    o_enemy22& b = r.the_boss();
    EXPECT_TRUE(r.sounded("snd_shot"));
    ASSERT_EQ(r.w().count(obj::o_eft13), 1);
    auto* flash = dynamic_cast<o_eft13*>(r.w().find(obj::o_eft13, 0));
    ASSERT_NE(flash, nullptr);
    EXPECT_DOUBLE_EQ(flash->x, 309 - 39);
    EXPECT_DOUBLE_EQ(flash->y, 191 - 28);
    EXPECT_EQ(flash->image_xscale, -1);
    EXPECT_DOUBLE_EQ(flash->spd, 5);
    const double x0 = b.x;
    ASSERT_GT(r.until([&] { return r.w().count(obj::o_blt_e47) > 0; }, 60), 0);
    auto* shot = dynamic_cast<o_blt_e47*>(r.w().find(obj::o_blt_e47, 0));
    ASSERT_NE(shot, nullptr);
    EXPECT_DOUBLE_EQ(shot->speed, 5);
    EXPECT_DOUBLE_EQ(shot->direction, 180);
    EXPECT_EQ(b.image_xscale, -1) << "the boss does not turn while it shoots";
    ASSERT_GT(r.until_state("stand"), 0);
    EXPECT_NEAR(b.x - x0, 12, 1e-9) << "half a pixel a step from frame 1 to frame 5, away from its facing";
    EXPECT_DOUBLE_EQ(b.xspd, 0);
}

// The low phase begins at lowhp itself.
struct LowCase {
    double hp;
    int stand;
    double shot_spd, bolt_spd;
};

TEST(FinalBoss, AtLowHealthItStandsLessAndItsShotAndBoltsAreFaster) {
    for (const LowCase c : {LowCase{31, 30, 5, 8}, LowCase{30, 20, 6, 10}}) {
        SCOPED_TRACE(c.hp);
        StageFive r;
        FinalBossLog log;
        log.attach(r);
        o_enemy22& b = r.the_boss();
        b.hp = c.hp;
        ASSERT_GT(r.until_state("shot"), 0);
        ASSERT_EQ(r.w().count(obj::o_eft13), 1);
        EXPECT_DOUBLE_EQ(dynamic_cast<o_eft13*>(r.w().find(obj::o_eft13, 0))->spd, c.shot_spd);
        ASSERT_GT(r.until_state("skilla"), 0);
        ASSERT_EQ(r.w().count(obj::o_blt_e48), 1);
        EXPECT_DOUBLE_EQ(dynamic_cast<o_blt_e48*>(r.w().find(obj::o_blt_e48, 0))->spd, c.bolt_spd);
        for (size_t i = 0; i + 1 < log.entries.size(); ++i) {
            if (log.entries[i].anim == "stand") {
                EXPECT_EQ(log.entries[i + 1].step - log.entries[i].step, c.stand);
            }
        }
    }
}
