// The stage 3 knight in room 14: its set-up, the intro, the six-move cycle
// with its waits and landings, the walk and jump kept to the floor range, the
// blade hitboxes, the two sword waves, its drawing table, its death and the clear.
#include <gtest/gtest.h>
#include <cmath>
#include "enemies/o_straight_shot.h"
#include "platform/numbers.h"
#include "stage3_boss_fixture.h"

using namespace tb;
using namespace tb::test;
using S = o_enemy18::S;

// Checks the knight against exact step numbers, from its creation in room 14 to the change of room
// after its death. Most tests run past the intro first, then either let the fight go on by itself
// or force a state with anim_switch and set position, speed and facing by hand. The step count
// depends on the way in: a state forced between steps has its first step in the next one, while a
// state the knight enters by its own logic has already begun in the step of the change. Blade,
// wave and health are read right after the step concerned.
TEST(Stage3Boss, TheRoomMakesTheKnightOnItsFloorFacingTheHeroesWithItsRange) {
    struct Case {
        int players;
        double hp, lowhp;
    };
    for (const Case c : {Case{1, 40, 20}, Case{2, 70, 30}}) {
        SCOPED_TRACE(c.players);
        Room14 r(c.players);
        const o_enemy18& b = r.the_boss();
        const o_stage2d& room = r.room();
        EXPECT_DOUBLE_EQ(b.hp, c.hp);
        EXPECT_DOUBLE_EQ(b.lowhp, c.lowhp);
        EXPECT_DOUBLE_EQ(b.redhp, 10);
        EXPECT_DOUBLE_EQ(b.x, 336);
        EXPECT_DOUBLE_EQ(b.y, 207);
        EXPECT_DOUBLE_EQ(b.land_y, 207);
        EXPECT_DOUBLE_EQ(b.min_x, 52);
        EXPECT_DOUBLE_EQ(b.max_x, 348);
        EXPECT_EQ(b.image_xscale, -1);
        EXPECT_EQ(b.anim, "ready");
        EXPECT_EQ(b.act_time, 64);
        EXPECT_EQ(b.n, -1);
        EXPECT_EQ(b.strong, 1);
        EXPECT_DOUBLE_EQ(b.ap, 2);
        EXPECT_DOUBLE_EQ(b.grav, 0.4);
        EXPECT_EQ(b.drop, 0);
        EXPECT_TRUE(b.visible);
        EXPECT_EQ(b.mask_index, spr_mask_enemy18);
        EXPECT_EQ(b.hitbox, noone);
        EXPECT_EQ(room.boss, b.id);
        EXPECT_EQ(room.lock, 1);
        EXPECT_EQ(room.ammo_add, 50);
        EXPECT_EQ(room.lv_add, 1);
        ASSERT_NE(r.hero(0), nullptr);
        EXPECT_DOUBLE_EQ(r.hero(0)->x, 80);
        EXPECT_DOUBLE_EQ(r.hero(0)->y, 207);
    }
}

TEST(Stage3Boss, TheIntroIsHarmlessAndUnhittableUntilItsReportInStep111) {
    Room14 r;
    o_enemy18& b = r.the_boss();
    o_stage2d& room = r.room();
    o_player* h = r.hero(0);
    // Lets the hero lose health, so that any contact during the intro would show in the health
    // check below.
    r.immortal = false;
    // Runs steps 1 to 110. Step 111, the one with the report, is taken separately below.
    for (int s = 1; s < Room14::intro_steps; ++s) {
        // Put back in each step, so contact is tried throughout the intro and not just once.
        h->x = b.x;  // standing in the knight
        h->y = b.y;
        r.strike(0, 5);
        ASSERT_DOUBLE_EQ(b.hp, 40) << "struck during the intro at step " << s;
        ASSERT_DOUBLE_EQ(globals().hp[0], 8) << "hurt during the intro at step " << s;
        ASSERT_EQ(room.step, BossRoomFrame::entrance);
        ASSERT_EQ(room.lock, 1);
        ASSERT_EQ(b.hitbox, noone);
        // "ready" lasts its act_time of 64 steps, so the 64th already shows "ready2".
        ASSERT_EQ(b.anim, s < 64 ? "ready" : "ready2") << "step " << s;
        if (s == 64 || s == 86) {
            EXPECT_EQ(b.image_index, 2) << "step " << s;
        }
        // Step 64 is the first of "ready2", so step 87 is its 24th: 87 - 64 + 1.
        if (s == 87) {
            EXPECT_EQ(b.image_index, 3) << "the 24th step of \"ready2\"";
        }
    }
    // Takes the hero out of the knight and to its left before the report step, so the turn to the
    // nearest hero must give -1.
    h->x = 80;
    r.step();  // 111: the report and the first stand
    EXPECT_EQ(b.anim, "stand");
    EXPECT_EQ(b.miss, 0);
    EXPECT_EQ(b.n, 0);
    EXPECT_EQ(b.image_xscale, -1) << "turned to the nearest hero";
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.lock, 0);
    Hitbox* blade = r.blade();
    ASSERT_NE(blade, nullptr);
    // The stand's blade is 27 pixels in front, which is to the left while the knight faces -1.
    EXPECT_DOUBLE_EQ(blade->x, b.x - 27);
    EXPECT_DOUBLE_EQ(blade->y, b.y - 25);
    EXPECT_DOUBLE_EQ(blade->ap, 2);
    EXPECT_DOUBLE_EQ(blade->delay, 1);
    EXPECT_EQ(blade->sprite_index, spr_hitbox_blade);
}

// Two full cycles from the first stand: the moves, the waits, the walks and the landings.
TEST(Stage3Boss, SixMovesInAFixedOrderJumpsLandInTheir40thAndHighJumpsInTheir46thStep) {
    Room14 r;
    KnightLog log;
    // Attached before the intro so that the first stand is logged with its step, 111.
    log.attach(r);
    r.past_intro();
    r.until(
        [&] {
            // A cycle has 21 entries. Asking for more than 30 lets the stop condition pass over
            // the start of the second cycle and end the run at the start of the third.
            return log.entries.size() >= 2 && log.entries.back().anim == "stand" && log.entries.back().n == 0 &&
                   log.entries.size() > 30;
        },
        4000);
    // The six stands divide the moves, and n runs from 0 to 5 with them: walks for 0, 1 and 4,
    // jumps for 2 and 3, and the high jump for 5.
    const std::vector<std::string> cycle{"stand", "walk", "sword", "stand", "walk",  "sword", "stand",
                                         "squat", "jump", "sword", "stand", "squat", "jump",  "sword",
                                         "stand", "walk", "sword", "stand", "squat", "jump2", "asword"};
    size_t first = 0;
    while (first < log.entries.size() && log.entries[first].anim != "stand") ++first;
    ASSERT_EQ(log.entries[first].step, Room14::intro_steps);
    // One entry beyond the two cycles is needed, because the length of a state is measured to the
    // entry that follows it.
    ASSERT_GE(log.entries.size(), first + 2 * cycle.size() + 1);
    int stands = 0;
    for (size_t i = 0; i < 2 * cycle.size(); ++i) {
        const KnightLog::Entry& e = log.entries[first + i];
        const KnightLog::Entry& next = log.entries[first + i + 1];
        ASSERT_EQ(e.anim, cycle[i % cycle.size()]) << "entry " << i;
        const int took = next.step - e.step;
        if (e.anim == "stand") {
            EXPECT_EQ(took, 55) << "entry " << i;
        }
        if (e.anim == "walk") {
            EXPECT_EQ(took, 90) << "entry " << i;
        }
        // Entered by the logic, their first step is the one they began in.
        if (e.anim == "sword") {
            // The slash lasts 60 steps when forced between steps, as the ground slash test does.
            // Here the step that ended the walk or the jump is its first, which leaves 59 to the
            // next entry.
            EXPECT_EQ(took, 59) << "entry " << i;
        }
        if (e.anim == "squat") {
            EXPECT_EQ(took, 9) << "entry " << i;
        }
        if (e.anim == "jump") {
            EXPECT_EQ(took, 40) << "a jump lands in its 40th step";
            EXPECT_DOUBLE_EQ(next.y, 207) << "on its floor line";
        }
        if (e.anim == "jump2") {
            EXPECT_EQ(took, 22) << "the air slash at the top of the high jump";
        }
        if (e.anim == "asword") {
            // Measured from the "jump2" entry just before this one: 22 steps up to the slash and
            // 24 more to the landing make 46.
            EXPECT_EQ(next.step - log.entries[first + i - 1].step, 46) << "a high jump lands in its 46th step";
            EXPECT_DOUBLE_EQ(next.y, 207);
        }
        if (e.anim == "stand") {
            // Six stands count 0 to 5, and the seventh must be 0 again, which shows the counter
            // wrapping.
            EXPECT_EQ(e.n, stands++ % 6) << "entry " << i;
        }
    }
}

TEST(Stage3Boss, AtLowhpItStandsFortyFiveStepsAndAtLowhpPlusOneFiftyFive) {
    // With one player lowhp is 20, so this pair tests both sides of the limit, which itself
    // belongs to the short wait.
    for (const auto& [hp, wait] : {std::pair{20.0, 45}, std::pair{21.0, 55}}) {
        Room14 r;
        r.past_intro();
        o_enemy18& b = r.the_boss();
        // Set before the stand is entered again, since the wait has to be chosen with this health
        // in place.
        b.hp = hp;
        anim_switch(b, S::stand);  // restarted at that health: anim_switch does nothing in the same state
        anim_switch(b, S::walk);
        anim_switch(b, S::stand);
        const int took = r.until_state("walk");
        EXPECT_EQ(took, wait) << "hp " << hp;
    }
}

TEST(Stage3Boss, TheWalkAndTheJumpTurnBackAtTheEndsOfTheRange) {
    Room14 r;
    r.past_intro();
    o_enemy18& b = r.the_boss();
    struct Case {
        double x, xspd;
        double x_after, xspd_after;
    };
    // Walking: clamped onto the end and turned in the same step, also from the end itself.
    for (const Case c : {Case{54, -3, 52, 3}, Case{52, -2, 52, 2}, Case{346, 4, 348, -4}, Case{300, 3, 303, 3}}) {
        // Does something only for the first case. The knight is still walking in the later ones,
        // and four steps in all stay well inside the walk's 90.
        anim_switch(b, S::walk);
        b.x = c.x;
        // Position, speed and facing are written after the switch, so nothing that entering the
        // state sets can replace them.
        b.xspd = c.xspd;
        b.image_xscale = c.xspd > 0 ? 1 : -1;
        r.step();
        // From 54 at -3 the step would reach 51, below the end at 52, so x becomes 52 and the
        // speed 3. From 346 at 4 it would reach 350 and is held at 348.
        EXPECT_DOUBLE_EQ(b.x, c.x_after) << "from " << c.x;
        EXPECT_DOUBLE_EQ(b.xspd, c.xspd_after) << "from " << c.x;
        EXPECT_EQ(b.image_xscale, c.xspd_after > 0 ? 1 : -1) << "from " << c.x;
        EXPECT_DOUBLE_EQ(b.y, 207) << "walking never changes its height";
    }
    // Jumping: turned before a step that would leave the range.
    for (const Case c : {Case{54, -3, 57, 3}, Case{346, 4, 342, -4}, Case{100, -4, 96, -4}}) {
        // Going through another state makes each case a fresh jump, as a switch to the state
        // already running has no effect.
        anim_switch(b, S::sword);
        anim_switch(b, S::jump);
        b.x = c.x;
        b.xspd = c.xspd;
        b.image_xscale = c.xspd > 0 ? 1 : -1;
        r.step();
        // Unlike the walk, the jump is not held at the end. From 54 at -3 the next x would be 51,
        // so the speed turns first and the step ends at 57; from 346 at 4 it ends at 342.
        EXPECT_DOUBLE_EQ(b.x, c.x_after) << "from " << c.x;
        EXPECT_DOUBLE_EQ(b.xspd, c.xspd_after) << "from " << c.x;
        EXPECT_LT(b.y, 207);
    }
}

// The ground slash, facing either way: the blade at the steps its frames give
// and the level wave from the knight's own x.
TEST(Stage3Boss, TheGroundSlashMovesItsBladeThenThrowsALevelWaveAndCloses) {
    for (const double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        Room14 r;
        r.past_intro();
        o_enemy18& b = r.the_boss();
        // The middle of the range leaves room for the hero 120 pixels away on either side, at 320
        // or 80.
        b.x = 200;
        r.hero(0)->x = 200 + 120 * facing;  // the slash turns to it
        NewInstances waves(r.w(), obj::o_blt_e31);
        anim_switch(b, S::sword);
        // Checked before any step, so the turn must happen on entering the slash.
        EXPECT_EQ(b.image_xscale, facing);
        struct Expect {
            int step;
            double dx, dy, ap;  // ap 0: no blade
        };
        // The rows stand on both sides of each change: 27 and 28, 29 and 30, 31 and 32. Offsets
        // are given for a knight facing right and are mirrored by facing below.
        const std::vector<Expect> table{{1, -8, -52, 2},  {27, -8, -52, 2}, {28, 27, -42, 1}, {29, 27, -42, 1},
                                        {30, 25, -11, 2}, {31, 25, -11, 2}, {32, 0, 0, 0},    {59, 0, 0, 0}};
        size_t next = 0;
        for (int s = 1; s <= 59; ++s) {
            r.step();
            const auto fresh = waves.fresh();
            // The wave comes in the same step in which the blade moves to its lowest place.
            if (s == 30) {
                ASSERT_EQ(fresh.size(), 1u);
                auto* w = dynamic_cast<o_straight_shot*>(fresh[0]);
                ASSERT_NE(w, nullptr);
                EXPECT_DOUBLE_EQ(w->xd, facing);
                EXPECT_DOUBLE_EQ(w->direction, facing > 0 ? 0 : 180);
                EXPECT_DOUBLE_EQ(w->image_angle, facing > 0 ? 0 : 180);
                EXPECT_DOUBLE_EQ(w->speed, 8);
                EXPECT_DOUBLE_EQ(w->ap, 2);
                EXPECT_DOUBLE_EQ(w->delay, 1);
                // Made at the knight's own x, 30 above its feet; it has flown one step since.
                EXPECT_DOUBLE_EQ(w->y, 177);
                // Facing left the wave is at 192, one flight step of 8 from the knight's 200.
                // Starting it from the blade, at 175 in this step, would give another value.
                EXPECT_NEAR(w->x, 200 + 8 * facing, 1e-9);
            } else {
                EXPECT_TRUE(fresh.empty()) << "step " << s;
            }
            // The rows are in rising order of step, so one index is enough to walk through them.
            if (next < table.size() && table[next].step == s) {
                const Expect& e = table[next++];
                Hitbox* blade = r.blade();
                if (e.ap == 0) {
                    EXPECT_EQ(blade, nullptr) << "step " << s;
                    continue;
                }
                ASSERT_NE(blade, nullptr) << "step " << s;
                // In step 30 facing left this is 200 - 25 = 175, with the height 207 - 11 = 196.
                EXPECT_DOUBLE_EQ(blade->x, 200 + e.dx * facing) << "step " << s;
                EXPECT_DOUBLE_EQ(blade->y, 207 + e.dy) << "step " << s;
                EXPECT_DOUBLE_EQ(blade->ap, e.ap) << "step " << s;
                EXPECT_EQ(blade->image_xscale, facing) << "step " << s;
            }
        }
        // Confirms that no row of the table was passed over without being checked.
        EXPECT_EQ(next, table.size());
        EXPECT_EQ(b.anim, "sword");
        r.step();  // 60: back to standing, the stand's blade open again
        EXPECT_EQ(b.anim, "stand");
        ASSERT_NE(r.blade(), nullptr);
        EXPECT_DOUBLE_EQ(r.blade()->x, b.x + 27 * b.image_xscale);
    }
}

TEST(Stage3Boss, TheMovesOpenTheirBladesWhereTheTableSays) {
    Room14 r;
    r.past_intro();
    o_enemy18& b = r.the_boss();
    b.x = 200;
    r.hero(0)->x = 100;  // on its left
    struct Case {
        S state;
        double dx, dy;
    };
    for (const Case c :
         {Case{S::squat, 29, -18}, Case{S::jump, 29, -33}, Case{S::jump2, -8, -60}, Case{S::asword, 27, -50}}) {
        anim_switch(b, c.state);
        // Forces the facing after the switch, so the expected offset can be subtracted in all four
        // cases.
        b.image_xscale = -1;
        r.step();
        Hitbox* blade = r.blade();
        ASSERT_NE(blade, nullptr);
        // Knight and blade are both read after the step, so the offset must hold even where the
        // knight has moved in it.
        EXPECT_DOUBLE_EQ(blade->x, b.x - c.dx) << b.anim;
        EXPECT_DOUBLE_EQ(blade->y, b.y + c.dy) << b.anim;
        EXPECT_DOUBLE_EQ(blade->ap, 2);
        EXPECT_EQ(blade->image_xscale, -1) << "mirrored as the knight faced when it opened";
    }
    // The stand's blade follows its new front when the walk turns back, its shape unturned.
    anim_switch(b, S::stand);
    // The walk opens no blade of its own; the one from the stand stays open and has to move with
    // the knight.
    anim_switch(b, S::walk);
    b.image_xscale = -1;
    b.xspd = -3;
    // The step would reach 51, so the knight is held at 52 and turned right. The blade changes
    // sides to 79 but keeps the scale of -1 it was opened with.
    b.x = 54;
    r.step();
    ASSERT_EQ(b.image_xscale, 1);
    ASSERT_NE(r.blade(), nullptr);
    EXPECT_DOUBLE_EQ(r.blade()->x, 52 + 27);
    EXPECT_EQ(r.blade()->image_xscale, -1);
}

TEST(Stage3Boss, TheAirSlashAimsItsWaveAtTheNearestHerosMiddle) {
    Room14 r(2);
    r.past_intro();
    o_enemy18& b = r.the_boss();
    b.x = 300;
    o_player* near = r.hero(0);
    // 60 pixels from the knight, against 240 for the other hero, so the aim has only one right
    // answer.
    near->x = 240;
    r.hero(1)->x = 60;
    NewInstances waves(r.w(), obj::o_blt_e31);
    anim_switch(b, S::squat);
    // Move 5 is the one whose squat leads into the high jump; with 2 or 3 the cycle would give an
    // ordinary jump.
    b.n = 5;
    ASSERT_GT(r.until_state("asword"), 0);
    const double y_top = b.y;
    EXPECT_EQ(b.image_xscale, -1);
    // The step that entered the slash was its first, so three more reach the fourth.
    r.step(3);  // the air slash's fourth step: its second frame
    const auto fresh = waves.fresh();
    ASSERT_EQ(fresh.size(), 1u);
    auto* w = dynamic_cast<o_straight_shot*>(fresh[0]);
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(b.x, 300) << "the high jump goes straight up";
    EXPECT_DOUBLE_EQ(w->xd, -1);
    EXPECT_DOUBLE_EQ(w->speed, 8);
    EXPECT_DOUBLE_EQ(w->ap, 2);
    // Aimed from (x, y - 30) at the hero 16 above its feet, as the knight stood then.
    const double shot_y = b.y - 30;
    // The wave has flown one step since it was aimed, but the knight's height is still that of the
    // shot, so the aim can be worked out again from it.
    const double aim = point_direction(300, shot_y, near->x, near->y - 16);
    EXPECT_NEAR(w->direction, aim, 1e-9);
    EXPECT_NEAR(w->image_angle, aim, 1e-9);
    EXPECT_NEAR(w->x, 300 + 8 * std::cos(aim * M_PI / 180), 1e-9);
    EXPECT_GT(b.y, y_top) << "falling";
    Hitbox* blade = r.blade();
    ASSERT_NE(blade, nullptr);
    EXPECT_DOUBLE_EQ(blade->x, b.x - 25);
    EXPECT_DOUBLE_EQ(blade->y, b.y - 19);
    r.step(4);  // its eighth step: the blade is put away until the landing
    EXPECT_EQ(r.blade(), nullptr);
    EXPECT_EQ(b.anim, "asword");
}

TEST(Stage3Boss, TheBladeHurtsForTwoExceptTheFirstCutAndTheWavesForTwo) {
    Room14 r;
    r.past_intro();
    r.immortal = false;
    o_enemy18& b = r.the_boss();
    o_player* h = r.hero(0);
    // A hero at the stand's blade, clear of the body.
    b.x = 200;
    b.image_xscale = 1;
    // Leaves the stand and enters it anew, so that its blade is opened after the knight has been
    // moved.
    anim_switch(b, S::walk);
    anim_switch(b, S::stand);
    // Set again because entering the stand turns the knight to the hero, who is still on its left
    // here. The blade then follows the new front to the hero's place at 227.
    b.image_xscale = 1;
    h->x = 200 + 27;
    h->y = 207;
    r.step();
    EXPECT_DOUBLE_EQ(globals().hp[0], 6) << "the stand's blade";

    // The first cut of a slash.
    Room14 r2;
    r2.past_intro();
    r2.immortal = false;
    o_enemy18& b2 = r2.the_boss();
    b2.x = 200;
    // Places the hero on the right only for the turn at the start of the slash; the blade offsets
    // used below depend on that facing.
    r2.hero(0)->x = 200 + 27;
    r2.hero(0)->y = 207;
    anim_switch(b2, S::sword);
    r2.hero(0)->x = 300;  // clear of the wind-up's blade
    // Stops one step before the first cut, so the loss measured next comes from that cut alone.
    r2.step(27);
    const double before = globals().hp[0];
    r2.hero(0)->x = 200 + 27;
    // The first cut is 42 pixels above the knight's feet, so the hero is raised to meet it.
    r2.hero(0)->y = 207 - 30;
    r2.step();  // 28: the cut
    EXPECT_DOUBLE_EQ(before - globals().hp[0], 1) << "the first cut deals 1";

    // A wave striking a hero far from the knight.
    Room14 r3;
    r3.past_intro();
    r3.immortal = false;
    o_player* h3 = r3.hero(0);
    h3->x = 120;
    // Made 8 pixels short of the hero with a speed of 8, so its first step brings it to the hero's
    // own x.
    create<o_straight_shot>(h3->x - 8, h3->y - 14, obj::o_blt_e31)->aim(1, 0);
    r3.step();
    // Health is shared through globals(), and this expects a loss of 2 from the full 8: making a
    // new room has restored what the earlier heroes lost.
    EXPECT_DOUBLE_EQ(globals().hp[0], 6) << "the wave";
}

TEST(Stage3Boss, TheBladeIsDrawnAtTheHandTurnedByTheBodyFrame) {
    struct Case {
        int frame;
        double dx, dy, angle;
    };
    // The list is out of order but covers each frame from 3 to 18. Frames 4, 6 and 8 share one
    // pose, and 5, 7 and 9 the same pose a pixel higher.
    for (const Case c : {Case{3, 17, -15, -90}, Case{4, 17, -23, 0}, Case{6, 17, -23, 0}, Case{8, 17, -23, 0},
                         Case{5, 17, -24, 0}, Case{7, 17, -24, 0}, Case{9, 17, -24, 0}, Case{10, 0, -48, 90},
                         Case{11, 17, -40, 0}, Case{12, 7, -14, -180}, Case{13, 19, -16, 0}, Case{14, 19, -31, 0},
                         Case{15, 0, -56, 90}, Case{16, 17, -48, 0}, Case{17, 17, -23, -90}, Case{18, 7, -21, -180}}) {
        const o_enemy18::BladePose* p = o_enemy18::blade_pose(c.frame);
        ASSERT_NE(p, nullptr) << c.frame;
        EXPECT_DOUBLE_EQ(p->dx, c.dx) << c.frame;
        EXPECT_DOUBLE_EQ(p->dy, c.dy) << c.frame;
        EXPECT_DOUBLE_EQ(p->angle, c.angle) << c.frame;
    }
    // The frames on either side of that range have no blade to draw, so a caller must be ready for
    // null.
    for (int frame : {0, 1, 2, 19, 20}) EXPECT_EQ(o_enemy18::blade_pose(frame), nullptr) << frame;
}

TEST(Stage3Boss, ItsDeathClosesTheBladeClearsTheWavesAndEndsStageThree) {
    Room14 r;
    r.past_intro();
    o_enemy18& b = r.the_boss();
    o_stage2d& room = r.room();
    // The fight is played as stage 3 with the value 2, and the change of room has to raise it to
    // 3.
    globals().stage = 2;
    ASSERT_GT(r.until_state("jump"), 0);
    r.step(10);  // in the air
    const double air_y = b.y;
    // Makes sure the knight is really off the floor; otherwise the later check of its height would
    // say nothing about falling.
    ASSERT_LT(air_y, 200);
    // A wave in flight, so that the clearing of bullets on the killing blow has something to
    // remove.
    create<o_straight_shot>(200, 100, obj::o_blt_e31)->aim(-1, 180);
    // Kept because the knight's reference must not be read after its removal; the last checks ask
    // the world by id.
    const int boss_id = b.id;
    r.strike(0, b.hp);  // step t: the killing blow
    EXPECT_EQ(b.anim, "die");
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.miss, 1);
    EXPECT_EQ(b.hitbox, noone);
    EXPECT_EQ(r.w().count(obj::o_hitbox_e), 0);
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0);
    EXPECT_TRUE(r.sounded("snd_boss_die"));
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    const double death_y = b.y;
    // The knight still exists after 152 steps and is gone in the 153rd, so both sides of the end
    // are tested.
    r.step(152);
    ASSERT_TRUE(r.w().exists(boss_id));
    EXPECT_DOUBLE_EQ(b.y, death_y) << "it stays at the height it died at";
    r.step();  // t + 153
    EXPECT_FALSE(r.w().exists(boss_id));
    EXPECT_EQ(room.alarm[0], BossRoomFrame::clear_delay);
    r.step(50);
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    EXPECT_TRUE(r.text_shown("STAGE 3 CLEAR"));
    EXPECT_EQ(globals().play, 0);
    r.step(189);  // the clear text's 150 steps and the fade's first 39
    EXPECT_EQ(r.w().room(), r_stage2d);
    // The stage number has to wait for the change of room: after 189 steps it is unchanged, and
    // the 190th, the 40th of the fade, changes both.
    EXPECT_EQ(globals().stage, 2);
    r.step();
    EXPECT_EQ(r.w().room(), r_cutscene);
    EXPECT_EQ(globals().stage, 3);
}
