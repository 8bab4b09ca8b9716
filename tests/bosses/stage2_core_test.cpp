// The stage 2 boss room: the room's own start, its guns firing in turn and its
// ceiling dripping in four groups; the core shut until its three parts are
// dead, then its fans and its open phase; what its death start stops, and
// the clear.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include "controllers/o_audio.h"
#include "core/animation.h"
#include "enemies/o_blt_e20.h"
#include "enemies/o_blt_e23.h"
#include "enemies/o_straight_shot.h"
#include "player/effects.h"
#include "stage2_core_fixture.h"
#include "stages/platforms.h"

using namespace tb;
using namespace tb::test;

// Plays the core's room from its creation to the change of room, through the Room10 fixture. The
// room counts down by itself and sets the guns and drips going; the deaths of the three parts wake
// the core, and the core's own death sends the room into its clear. Time is counted in single
// steps, and a NewInstances log must be made before the steps it watches, since each look at it
// hands over what was created since the last one. The parametrised tests run for one and for two
// players, because health depends on that number.
class StageTwoCore : public ::testing::TestWithParam<int> {};

TEST_P(StageTwoCore, TheRoomHoldsTheHeroesSixtyStepsThenStartsTheFightItself) {
    const int players = GetParam();
    Room10 r(players);
    o_stage1d& room = r.room();
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.ammo_add, 50);
    EXPECT_EQ(room.lv_add, 1);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, bgm_boss);
    ASSERT_EQ(r.w().count(obj::o_player), players);
    EXPECT_DOUBLE_EQ(r.hero(0)->xstart, 56);
    EXPECT_DOUBLE_EQ(r.hero(0)->ystart, 175);

    o_enemy14& core = r.the_boss();
    EXPECT_EQ(r.w().count(obj::o_enemy14), 1);
    EXPECT_EQ(room.boss, core.id);
    EXPECT_DOUBLE_EQ(core.x, 372);
    EXPECT_DOUBLE_EQ(core.y, 96);
    EXPECT_EQ(core.image_xscale, 1) << "not turned";
    EXPECT_DOUBLE_EQ(core.hp, players == 1 ? 32 : 54);
    EXPECT_DOUBLE_EQ(core.redhp, 8);
    EXPECT_EQ(core.strong, 2);
    EXPECT_EQ(core.miss, 1);
    EXPECT_EQ(core.drop, 0);
    EXPECT_TRUE(core.visible);
    EXPECT_EQ(core.sub, 3);
    EXPECT_EQ(core.anim, "wait");

    ASSERT_EQ(r.w().count(obj::o_enemy15), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        o_enemy15* g = r.gun(k);
        ASSERT_NE(g, nullptr);
        EXPECT_DOUBLE_EQ(g->x, 304);
        // Gun 0 is the upper one, at 152, and gun 1 the lower, at 168. The firing test tells their
        // shells apart by these two heights.
        EXPECT_DOUBLE_EQ(g->y, k == 0 ? 152 : 168);
        EXPECT_DOUBLE_EQ(g->hp, players == 1 ? 8 : 12);
        EXPECT_EQ(g->strong, 2);
        EXPECT_EQ(g->miss, 0) << "hittable from the start";
        EXPECT_TRUE(g->visible);
        EXPECT_EQ(g->drop, 0);
        EXPECT_EQ(g->anim, "wait");
    }
    ASSERT_EQ(r.w().count(obj::o_enemy13), 1) << "the room places exactly one static part";
    o_enemy13& part = *r.part();
    EXPECT_DOUBLE_EQ(part.x, 304);
    EXPECT_DOUBLE_EQ(part.y, 136) << "exactly where it was placed";
    EXPECT_DOUBLE_EQ(part.hp, players == 1 ? 12 : 18);
    EXPECT_EQ(part.strong, 1);
    EXPECT_EQ(part.miss, 0);
    EXPECT_EQ(part.anim, "idle");

    // Both reports come while the room still counts down. Step and lock must not move, which shows
    // that only the room's own countdown opens the fight.
    room.boss_report(BossReport::fight_starts);  // the core has no entrance to report
    room.boss_report(BossReport::gone);
    EXPECT_EQ(room.step, o_stage1d::entrance);
    EXPECT_EQ(room.lock, 1);
    NewInstances shells(r.w(), obj::o_blt_e21);
    // This loop covers steps 1 to 59. The single step after it is the 60th, in which the lock, the
    // drips and both guns must change together.
    for (int s = 1; s < 60; ++s) {
        r.step();
        ASSERT_EQ(room.step, o_stage1d::entrance) << "step " << s;
        ASSERT_EQ(room.lock, 1);
        ASSERT_EQ(r.gun(0)->anim, "wait");
        ASSERT_EQ(r.w().count(obj::o_blt_e20_hat), 0);
    }
    EXPECT_TRUE(shells.fresh().empty());
    r.step();
    EXPECT_EQ(room.step, o_stage1d::fight);
    EXPECT_EQ(room.lock, 0);
    EXPECT_EQ(r.w().count(obj::o_blt_e20_hat), 19);
    EXPECT_EQ(r.gun(0)->anim, "idle");
    // Gun 1 goes straight to its shot while gun 0 first idles. This offset is what makes the two
    // fire in turn later.
    EXPECT_EQ(r.gun(1)->anim, "shot");
    EXPECT_EQ(core.anim, "wait") << "the core stays shut";
}

TEST(StageTwoCore, TheGunsFireInTurnOneShellStraightLeftEach130Steps) {
    Room10 r;
    NewInstances shells(r.w(), obj::o_blt_e21);
    std::map<double, std::vector<int>> fired;  // by the shell's height: fight steps it was made in
    r.start();
    for (int s = 0; s <= 400; ++s) {
        // Step 0 is the one that ended start(), so nothing is run for it. The log was made before
        // start() and still holds the shell fired in that step.
        if (s) r.step();
        for (Instance* i : shells.fresh()) {
            auto* shell = dynamic_cast<o_straight_shot*>(i);
            ASSERT_NE(shell, nullptr);
            EXPECT_TRUE(r.sounded("snd_enemy_shot"));
            EXPECT_DOUBLE_EQ(shell->direction, 180);
            EXPECT_DOUBLE_EQ(shell->speed, 5);
            // Made 8 px ahead of its gun, and moved once by the runner since.
            EXPECT_DOUBLE_EQ(shell->x, 296 - 5) << "step " << s;
            // A shell flying at 180 degrees keeps its height, so its y still names the gun that
            // fired it: 168 for gun 1, 152 for gun 0.
            fired[shell->y].push_back(s);
        }
    }
    // Switched on by the room's alarm, a gun counts that step as the first of its state; from
    // then on each shot comes 130 steps after the last.
    EXPECT_EQ(fired[168], (std::vector<int>{0, 129, 259, 389})) << "gun 1 fires as the fight starts";
    // 59 + 130 = 189 and 189 + 130 = 319; the next shot would come at 449, after the loop has
    // ended. For gun 1 the next would be 519.
    EXPECT_EQ(fired[152], (std::vector<int>{59, 189, 319})) << "gun 0 as its 60th step in idle is reached";
    // The lookups above leave a key for each gun even if it fired nothing, so a third key can only
    // come from a shell at some other height.
    EXPECT_EQ(fired.size(), 2u);
}

TEST(StageTwoCore, TheCeilingDripsInFourGroupsOfColumns75StepsApart) {
    Room10 r;
    r.start();
    // Creation order: group by group, each in rising column.
    std::vector<double> xs;
    for (int i = 0; i < r.w().count(obj::o_blt_e20_hat); ++i) {
        const Instance* e = r.w().find(obj::o_blt_e20_hat, i);
        EXPECT_DOUBLE_EQ(e->y, 63);
        xs.push_back(e->x);
    }
    // Columns are 71 + 16k, and k % 4 gives the group. The groups are made in the order 0, 3, 1, 2
    // with 5, 4, 5 and 5 columns, so the fourth column, 119, follows 327 in this list.
    const std::vector<double> order{71,  135, 199, 263, 327, 119, 183, 247, 311, 87,
                                    151, 215, 279, 343, 103, 167, 231, 295, 359};
    EXPECT_EQ(xs, order);
    NewInstances drops(r.w(), obj::o_blt_e20);
    std::map<double, std::vector<int>> released;  // column: fight steps of its drops
    // 600 steps hold exactly two drops from each column. The last group drops at 285 and 585,
    // while a third drop from the first group would not come before 660.
    for (int s = 1; s <= 600; ++s) {
        r.step();
        for (Instance* d : drops.fresh()) released[d->x].push_back(s);
    }
    // Checked before the lookups below, since looking up a missing column would add it to the map
    // with an empty list.
    ASSERT_EQ(released.size(), 19u);
    for (int k = 0; k < 19; ++k) {
        SCOPED_TRACE(k);
        // In creation order the groups start at 60, 135, 210 and 285, hence 75 steps apart.
        // Indexed by k % 4 this reads 60, 210, 285, 135: column 119 has k = 3 and drops at 135 and
        // 435.
        const int first = std::array{60, 210, 285, 135}[k % 4];
        EXPECT_EQ(released[71 + 16 * k], (std::vector<int>{first, first + 300})) << "column x " << 71 + 16 * k;
    }
}

// The core wakes on the third part's death, whichever it is; until then it is
// shut and no blow counts.
TEST(StageTwoCore, TheCoreIsShieldedUntilTheThirdPartDiesInAnyOrder) {
    // Between them the three orders let the static part, gun 1 and gun 0 each be the last to die.
    const std::vector<std::vector<int>> orders{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};  // 0, 1 guns, 2 the static part
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Room10 r;
        o_enemy14& core = r.the_boss();
        for (size_t i = 0; i < order.size(); ++i) {
            // The cast gives both branches of the conditional a common type, as a static part and
            // a gun are different classes.
            o_enemy* part = order[i] == 2 ? static_cast<o_enemy*>(r.part()) : r.gun(order[i]);
            ASSERT_NE(part, nullptr);
            // Read before the blow, because a killed part is gone from the room afterwards and its
            // pointer must not be used again.
            const double px = part->x;
            NewInstances booms(r.w(), obj::o_eft04);
            NewInstances effects(r.w(), obj::o_eft01);
            // The three kinds of item are counted before and after the blow, so a part that
            // dropped one would raise the sum.
            const int items = r.w().count(obj::o_item_b) + r.w().count(obj::o_item_hp) + r.w().count(obj::o_item_ammo);
            r.hit(*part, part->hp);
            const auto made = booms.fresh();
            ASSERT_EQ(made.size(), 1u) << "one large explosion";
            EXPECT_DOUBLE_EQ(made[0]->x, px);
            EXPECT_TRUE(effects.fresh().empty()) << "not the ordinary death";
            EXPECT_EQ(r.w().count(obj::o_item_b) + r.w().count(obj::o_item_hp) + r.w().count(obj::o_item_ammo), items);
            EXPECT_EQ(core.sub, 2 - int(i));
            if (i < 2) {
                EXPECT_EQ(core.anim, "wait");
                const double hp = core.hp;
                r.hit(core, 5);
                EXPECT_DOUBLE_EQ(core.hp, hp) << "shielded";
                // The first of these waits also runs past the room's 60-step start, so the
                // beginning of the fight must not wake the core either.
                r.step(200);
                EXPECT_EQ(core.anim, "wait") << "it waits as long as a part lives";
            }
        }
        EXPECT_EQ(core.anim, "shot") << "awake on the step of the third death";
        EXPECT_EQ(core.image_index, 1);
        // Awake does not mean open: the core enters its first shot still unhittable.
        EXPECT_EQ(core.miss, 1);
    }
}

TEST_P(StageTwoCore, TheCoreFiresTwoStraightFansThenOneThatReAimsOpeningNinetyStepsAfterEach) {
    Room10 r(GetParam());
    r.start();
    r.kill_parts();
    o_enemy14& core = r.the_boss();
    ASSERT_EQ(core.anim, "shot");
    NewInstances straight(r.w(), obj::o_blt_e22);
    NewInstances aimed(r.w(), obj::o_blt_e23);
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        // Cycles 0 and 1 fire straight shots and cycle 2 the other kind. Cycle 3 must be straight
        // again, which shows that the pattern repeats.
        const bool re_aims = cycle % 3 == 2;
        int fan_at = -1;
        // Woken by a part's death (a collision), "shot" counts from the next step; entered from
        // the open phase's countdown, the step of that switch is its first.
        for (int s = cycle == 0 ? 1 : 2; s <= 80; ++s) {
            ASSERT_EQ(core.anim, "shot") << "step " << s;
            EXPECT_EQ(core.miss, 1);
            r.step();
            auto fresh = re_aims ? aimed.fresh() : straight.fresh();
            // The other log is emptied in each step too, so a shot of the wrong kind is caught in
            // the step it was made.
            EXPECT_TRUE((re_aims ? straight.fresh() : aimed.fresh()).empty());
            if (fresh.empty()) continue;
            ASSERT_EQ(fan_at, -1) << "one fan a shot";
            fan_at = s;
            EXPECT_TRUE(r.sounded("snd_boom"));
            ASSERT_EQ(fresh.size(), 3u);
            for (int k = -1; k <= 1; ++k) {
                const Instance* shot = fresh[size_t(k + 1)];
                // From k = -1 to 1 the directions are 155, 180 and 205 and the starting heights
                // 86, 96 and 106, so the outer shots spread away from the middle one.
                EXPECT_DOUBLE_EQ(shot->direction, 180 + 25 * k);
                // Made at (x - 6, y + 10k), moved once since.
                EXPECT_NEAR(shot->x, 372 - 6 + lengthdir_x(shot->speed, shot->direction), 1e-9);
                EXPECT_NEAR(shot->y, 96 + 10 * k + lengthdir_y(shot->speed, shot->direction), 1e-9);
            }
        }
        EXPECT_EQ(fan_at, 40);
        ASSERT_EQ(core.anim, "idle") << "open after 80 steps";
        EXPECT_EQ(core.miss, 0);
        // The step that opened the core was the last of the loop above, so 89 more steps stay open
        // and the 90th shuts it.
        for (int s = 1; s < 90; ++s) {
            r.step();
            ASSERT_EQ(core.anim, "idle") << "step " << s;
        }
        r.step();
        EXPECT_EQ(core.anim, "shot") << "90 steps open";
        EXPECT_EQ(core.miss, 1);
    }
}

TEST(StageTwoCore, OnlyTheOpenCoreTakesBlowsAndItBlinksAtEightOrLess) {
    Room10 r;
    r.kill_parts();
    o_enemy14& core = r.the_boss();
    const double hp = core.hp;
    r.hit(core, 3);
    EXPECT_DOUBLE_EQ(core.hp, hp) << "shut while it fires";
    ASSERT_GT(r.until_state("idle", 100), 0);
    r.hit(core, 3);
    EXPECT_DOUBLE_EQ(core.hp, hp - 3);
    EXPECT_EQ(core.anim, "idle") << "never staggered";
    // One blow from 9 leaves 8, which equals redhp, so the blinking is tested at its upper limit.
    core.hp = 9;
    r.hit(core, 1);
    r.step(4);  // past the hit's own flash
    bool blinked = false, steady = false;
    // Twelve steps are one whole blink period, so both states must be seen wherever in the period
    // the loop begins.
    for (int s = 0; s < 12; ++s) {
        (core.flash() ? blinked : steady) = true;
        r.step();
    }
    EXPECT_TRUE(blinked && steady) << "6 steps of every 12";
}

TEST_P(StageTwoCore, TheDeathStartClearsOrdinaryShotsShutsTheDripsStopsTheBeltsAndDisarmsTheHazards) {
    Room10 r(GetParam());
    o_stage1d& room = r.room();
    // The clear is expected to raise this to 2 on leaving the room, and the text names stage 2
    // while the value is still 1.
    globals().stage = 1;
    r.start();
    r.step(70);  // a drop or two on its way
    r.kill_parts();
    o_enemy14& core = r.the_boss();
    ASSERT_GT(r.until_state("idle", 100), 0);
    const int walls = r.w().count(obj::o_wall);
    const int hazards = r.w().count(obj::o_blt_e12) + r.w().count(obj::o_blt_e19);
    // Without a hazard in the room the checks inside the loops further down would run on nothing
    // and pass.
    ASSERT_GT(hazards, 0);
    ASSERT_GT(r.w().count(obj::o_plat01), 0) << "the room places its belt";
    create<o_straight_shot>(200, 100, obj::o_blt_e22)->aim(0, 180);
    create<o_blt_e20>(150, 80);
    auto* lasting = create<o_straight_shot>(220, 100, obj::o_blt_e22);
    // With normal at 0 this shot is spared by the clearing. It is the single o_blt_e22 left after
    // the core's death.
    lasting->normal = 0;
    // The id outlives the core. Once the death series has ended the reference must not be read, so
    // the later wait asks the world by id.
    const int core_id = core.id;
    // No step is run between this blow and the checks on the room, so the room must react within
    // the blow itself.
    r.hit(core, core.hp);
    ASSERT_TRUE(r.w().exists(core_id));
    EXPECT_EQ(core.anim, "die");
    EXPECT_FALSE(core.visible);
    EXPECT_EQ(room.step, o_stage1d::dying);
    EXPECT_EQ(r.w().count(obj::o_blt_e22), 1) << "only the ordinary shots go";
    EXPECT_EQ(r.w().count(obj::o_blt_e20), 0);
    EXPECT_EQ(r.w().count(obj::o_blt_e21), 0);
    EXPECT_EQ(r.w().count(obj::o_blt_e20_hat), 0);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::stop);
    r.w().with(obj::o_plat01, [](Instance& i) {
        EXPECT_DOUBLE_EQ(dynamic_cast<o_plat00&>(i).spd, 0);
        EXPECT_DOUBLE_EQ(i.image_speed, 0);
    });
    for (int h : {obj::o_blt_e12, obj::o_blt_e19})
        r.w().with(h, [](Instance& i) {
            EXPECT_DOUBLE_EQ(dynamic_cast<o_bullet_e&>(i).ap, 0);
            EXPECT_DOUBLE_EQ(i.image_speed, 0);
        });
    EXPECT_EQ(r.w().count(obj::o_blt_e12) + r.w().count(obj::o_blt_e19), hazards) << "the hazards stand";
    EXPECT_EQ(r.w().count(obj::o_wall), walls) << "and still block";
    EXPECT_EQ(room.lock, 0);

    // No more drops; the series runs, then 50 steps to the clear.
    NewInstances drops(r.w(), obj::o_blt_e20);
    ASSERT_GT(r.until([&] { return !r.w().exists(core_id); }, 200), 0);
    EXPECT_TRUE(drops.fresh().empty());
    // The alarm is set in the step the core goes, so it still holds its full 50: 49 steps change
    // nothing and the 50th clears the stage.
    EXPECT_EQ(room.alarm[0], 50);
    for (int s = 1; s < 50; ++s) {
        r.step();
        ASSERT_EQ(room.step, o_stage1d::dying);
    }
    r.step();
    EXPECT_EQ(room.step, o_stage1d::cleared);
    EXPECT_TRUE(r.sounded("snd_clear"));
    EXPECT_TRUE(r.text_shown("STAGE 2 CLEAR"));
    EXPECT_EQ(room.lock, 1);
    ASSERT_GT(r.until([&] { return r.w().room() == r_cutscene; }, 300), 0);
    EXPECT_EQ(globals().stage, 2);
}

// A gun can be shot down while the heroes are still held; the room then starts
// the fight with the one that is left.
TEST(StageTwoCore, AGunKilledBeforeTheFightIsSkippedWhenTheRoomSetsTheGunsGoing) {
    Room10 r;
    r.hit(*r.gun(1), r.gun(1)->hp);
    ASSERT_EQ(r.gun(1), nullptr);
    // The count of living parts drops even while the room is still in its entrance.
    EXPECT_EQ(r.the_boss().sub, 2);
    NewInstances shells(r.w(), obj::o_blt_e21);
    r.start();
    EXPECT_EQ(r.room().step, o_stage1d::fight);
    EXPECT_EQ(r.gun(0)->anim, "idle");
    EXPECT_TRUE(shells.fresh().empty()) << "the gun that fires first is gone";
    // Gun 0 fires its first shell 59 steps after the fight starts, and its second would need 130
    // more, so 60 steps yield exactly one.
    r.step(60);
    EXPECT_EQ(shells.fresh().size(), 1u);
}

TEST(StageTwoCore, ReportsOutOfTurnChangeNothing) {
    Room10 r;
    o_stage1d& room = r.room();
    room.boss_report(BossReport::dying);  // before the fight
    EXPECT_EQ(room.step, o_stage1d::entrance);
    r.start();
    room.boss_report(BossReport::gone);
    room.boss_report(BossReport::fight_starts);
    EXPECT_EQ(room.step, o_stage1d::fight);
    // An accepted "gone" report would have set this alarm to start the clear; -1 means that none
    // is running.
    EXPECT_EQ(room.alarm[0], -1);
    // Still one set of 19, so the late "fight_starts" did not create the drips a second time.
    EXPECT_EQ(r.w().count(obj::o_blt_e20_hat), 19);
}

// Only the TEST_P cases are repeated for these values; the plain TEST cases of the same name run
// once.
INSTANTIATE_TEST_SUITE_P(Players, StageTwoCore, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "One" : "Two"; });
