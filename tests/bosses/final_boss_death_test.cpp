// The final boss's death in room 21: the slide, the three reports, the body
// that stays, the clear and the way to the ending.
#include <gtest/gtest.h>
#include "controllers/o_audio.h"
#include "enemies/o_blt_e47.h"
#include "enemies/o_blt_e48.h"
#include "final_boss_fixture.h"

using namespace tb;
using namespace tb::test;

TEST(FinalBossDeath, SlidesBackEndsTheFightAtTwoHundredStepsAndLeadsToTheEnding) {
    StageFive r;
    o_stage4c& room = r.room();
    o_enemy22& b = r.the_boss();
    ASSERT_GT(r.until_state("stand"), 0);
    ASSERT_EQ(room.step, BossRoomFrame::fight);
    globals().stage = 4;
    create<o_blt_e47>(200, 150)->init(-1, 1);
    auto* hazard = create<o_blt_e48>(150, 20);
    hazard->init(1, 0, 500);
    hazard->normal = 0;
    ASSERT_NE(audio_ctrl()->bgm_is_playing(), noone);
    const int boss_id = b.id;

    r.strike(0, b.hp);  // step t: the killing blow
    EXPECT_EQ(b.anim, "die");
    EXPECT_EQ(b.miss, 1);
    EXPECT_TRUE(b.visible) << "it dies in sight";
    EXPECT_TRUE(r.sounded("snd_boom"));
    EXPECT_FALSE(r.sounded("snd_boss_die"));
    EXPECT_DOUBLE_EQ(b.xspd, 0.2) << "facing left, it slides right";
    EXPECT_EQ(room.step, BossRoomFrame::dying) << "the death-start report arrived the same step";
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0) << "every enemy shot goes, hazards too";
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::stop) << "the music stops";
    EXPECT_EQ(r.w().count(obj::o_item_b) + r.w().count(obj::o_item_hp) + r.w().count(obj::o_item_ammo), 0);

    // The death animation's frames by steps after the blow, and the slide.
    const double x0 = b.x;
    const std::vector<std::pair<int, int>> frames{{59, 14}, {60, 15}, {80, 16}, {100, 17}, {160, 18}, {180, 19}};
    size_t next = 0;
    for (int s = 1; s < 200; ++s) {
        r.strike(0, 5);  // a blow on the dying boss in every step changes nothing
        ASSERT_EQ(b.anim, "die");
        ASSERT_DOUBLE_EQ(b.hp, 0);
        if (next < frames.size() && frames[next].first == s) {
            EXPECT_EQ(b.image_index, frames[next].second) << "step " << s;
            ++next;
        }
        if (s == 2) {
            EXPECT_EQ(audio_ctrl()->bgm_is_playing(), noone);
        }
        if (s <= 100) {
            EXPECT_NEAR(b.x, x0 + 0.2 * s, 1e-9) << "step " << s;
        }
        ASSERT_EQ(room.alarm[0], -1) << "no death-end report before step 200, step " << s;
        ASSERT_EQ(room.step, BossRoomFrame::dying);
    }
    EXPECT_EQ(next, frames.size());
    r.step();  // t + 200: the death-end report
    EXPECT_NEAR(b.x, x0 + 20, 1e-9) << "20 pixels in the first 100 steps, then it stands";
    EXPECT_EQ(room.alarm[0], BossRoomFrame::clear_delay);
    EXPECT_EQ(b.image_index, 19);

    r.step(49);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_FALSE(r.text_shown("STAGE 5 CLEAR"));
    r.step();  // t + 250: the clear
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    EXPECT_TRUE(r.sounded("snd_clear"));
    EXPECT_EQ(globals().play, 0);
    EXPECT_EQ(room.lock, 1);
    EXPECT_TRUE(r.text_shown("STAGE 5 CLEAR"));
    r.step(150);  // t + 400: the fade's first step
    EXPECT_EQ(room.step, BossRoomFrame::fade_out);
    r.step(39);
    EXPECT_EQ(r.w().room(), r_stage4c);
    ASSERT_TRUE(r.w().exists(boss_id)) << "the body stays until the room is left";
    EXPECT_EQ(b.image_index, 19);
    EXPECT_TRUE(r.text_shown("STAGE 5 CLEAR"));
    r.step();  // the 41st step of the fade
    EXPECT_EQ(r.w().room(), r_end);
    EXPECT_EQ(globals().stage, 4) << "the stage number still names the fifth stage";
}

// The death animation's last entry would wrap after 1000 steps; the body must
// hold its last frame and report the end once only. The room is held in its
// dying phase (its timer taken away) so that a second report would show.
TEST(FinalBossDeath, TheBodyHoldsItsLastFrameAndReportsItsEndOnce) {
    StageFive r;
    o_stage4c& room = r.room();
    ASSERT_GT(r.until_state("stand"), 0);
    o_enemy22& b = r.the_boss();
    r.strike(0, b.hp);
    r.step(200);
    ASSERT_EQ(room.alarm[0], BossRoomFrame::clear_delay);
    room.alarm[0] = -1;
    for (int s = 1; s <= 1300; ++s) {
        r.step();
        ASSERT_EQ(b.image_index, 19) << "step " << s;
        ASSERT_EQ(room.alarm[0], -1) << "a second death-end report at step " << s;
    }
    EXPECT_EQ(b.anim, "die");
    EXPECT_TRUE(r.w().exists(b.id));
    EXPECT_EQ(room.step, BossRoomFrame::dying);
}

TEST(FinalBossDeath, ADeathInTheDashClosesItsBox) {
    StageFive r;
    ASSERT_GT(r.until_state("run"), 0);
    o_enemy22& b = r.the_boss();
    ASSERT_NE(b.hitbox, noone);
    r.strike(0, b.hp);
    EXPECT_EQ(b.anim, "die");
    EXPECT_EQ(b.hitbox, noone);
    EXPECT_EQ(r.w().count(obj::o_hitbox_e), 0);
    EXPECT_DOUBLE_EQ(b.xspd, -0.2 * b.image_xscale);
}

TEST(FinalBossDeath, ADeathInTheSummonEndsItWithoutFurtherBolts) {
    StageFive r;
    ASSERT_GT(r.until_state("skilla"), 0);
    r.step(15);  // two bolts out
    o_enemy22& b = r.the_boss();
    ASSERT_EQ(b.bolt, 1);
    r.strike(0, b.hp);
    EXPECT_EQ(r.w().count(obj::o_blt_e48), 0);
    NewInstances bolts(r.w(), obj::o_blt_e48);
    r.step(60);
    EXPECT_TRUE(bolts.fresh().empty());
}
