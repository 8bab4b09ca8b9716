// The boss frame and the boss-room frame together in room 6: the death series,
// the reports, the clear text, the fade and the stage card; and what a hero's
// death does to all that.
#include <gtest/gtest.h>
#include "boss_room_fixture.h"
#include "controllers/o_audio.h"
#include "enemies/o_straight_shot.h"

using namespace tb;
using namespace tb::test;

namespace {

// Kills the boss with one blow while it hovers; the step count of that blow.
void kill_boss(Room6& r) {
    ASSERT_GT(r.until_state("float"), 0);
    r.strike(0, r.the_boss().hp);
}

}  // namespace

TEST(BossRoomFrame, TheBossDeathSeriesThenTheClearTextThenTheStageCard) {
    Room6 r;
    o_stage0c& room = r.room();
    ASSERT_GT(r.until_state("float"), 0);
    o_enemy07& b = r.the_boss();
    // Shots in flight, an ordinary one and one that outlives the view: all go.
    create<o_straight_shot>(200, 100, obj::o_blt_e05)->aim(-1, 180, 1);
    auto* hazard = create<o_straight_shot>(150, 100, obj::o_blt_e05);
    hazard->normal = 0;
    ASSERT_EQ(r.w().count(obj::o_bullet_e), 2);
    ASSERT_NE(audio_ctrl()->bgm_is_playing(), noone);
    const int boss_id = b.id;
    const BBox box = b.bbox();
    NewInstances blasts(r.w(), obj::o_eft04);

    r.strike(0, b.hp);  // step t: the killing blow
    EXPECT_EQ(b.anim, "die");
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.miss, 1);
    EXPECT_EQ(b.burst, 0);
    EXPECT_TRUE(r.sounded("snd_boss_die"));
    EXPECT_EQ(room.step, BossRoomFrame::dying) << "the death-start report arrived the same step";
    EXPECT_EQ(room.lock, 0);
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0);
    EXPECT_EQ(r.w().count(obj::o_item_b), 0)
        << "no item of any kind (the health and ammunition items are its children)";

    std::vector<int> bursts;
    int explosions = 0;
    int gone_at = -1;
    for (int s = 1; s <= 153; ++s) {
        r.step();
        const auto fresh = blasts.fresh();
        if (!fresh.empty()) {
            bursts.push_back(s);
            explosions += int(fresh.size());
            EXPECT_EQ(fresh.size(), 2u) << "step " << s;
        }
        for (Instance* e : fresh) {
            EXPECT_GE(e->x, box.left - 32);
            EXPECT_LE(e->x, box.right + 32);
            EXPECT_GE(e->y, box.top - 32);
            EXPECT_LE(e->y, box.bottom + 32);
        }
        if (gone_at < 0 && !r.w().exists(boss_id)) gone_at = s;
        // A hero's blow on the dying boss does nothing.
        EXPECT_EQ(room.step, BossRoomFrame::dying);
    }
    ASSERT_EQ(bursts.size(), 19u);
    EXPECT_EQ(bursts.front(), 1);
    EXPECT_EQ(bursts.back(), 145);
    for (size_t i = 1; i < bursts.size(); ++i) EXPECT_EQ(bursts[i] - bursts[i - 1], 8);
    EXPECT_EQ(explosions, 38);
    EXPECT_EQ(audio_ctrl()->bgm_is_playing(), noone) << "the music stopped at the death start";
    EXPECT_EQ(gone_at, 153);
    EXPECT_EQ(room.alarm[0], 50) << "the death-end report";
    EXPECT_FALSE(r.text_shown("STAGE 1 CLEAR"));

    r.step(49);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_FALSE(r.text_shown("STAGE 1 CLEAR"));
    EXPECT_EQ(globals().play, 1);
    r.step();  // t + 203: the clear
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    EXPECT_TRUE(r.sounded("snd_clear"));
    EXPECT_TRUE(r.text_shown("STAGE 1 CLEAR"));
    EXPECT_EQ(globals().play, 0);
    EXPECT_EQ(room.lock, 1);
    for (const auto& t : r.e.texts_drawn())
        if (t["text"] == "STAGE 1 CLEAR" && t["colour"] == 16777215) {
            EXPECT_DOUBLE_EQ(double(t["y"]), 112);  // below the view's top; centred on x 200
        }

    r.step(149);
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    r.step();  // t + 353: the fade begins
    EXPECT_EQ(room.step, BossRoomFrame::fade_out);
    EXPECT_NEAR(room.alpha, 0.03, 1e-9);
    r.step(39);  // t + 392: the last drawn step
    EXPECT_EQ(r.w().room(), r_stage0c);
    EXPECT_TRUE(r.text_shown("STAGE 1 CLEAR"));
    EXPECT_EQ(globals().stage, 0);
    r.step();  // t + 393: alpha 1.23
    EXPECT_EQ(r.w().room(), r_cutscene);
    EXPECT_EQ(globals().stage, 1);
}

TEST(BossRoomFrame, ReportsOutOfTurnChangeNothingAndASecondDeathEndDelaysTheClear) {
    Room6 r;
    o_stage0c& room = r.room();
    r.w().destroy(r.the_boss());  // the reports come from the test alone
    auto report = [&](BossReport what) { room.boss_report(what); };
    report(BossReport::gone);  // out of turn: nothing
    report(BossReport::dying);
    EXPECT_EQ(room.step, BossRoomFrame::entrance);
    report(BossReport::fight_starts);
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.lock, 0);
    report(BossReport::gone);
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.alarm[0], -1);
    create<o_straight_shot>(200, 100, obj::o_blt_e05);
    report(BossReport::dying);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_EQ(r.w().count(obj::o_blt_e05), 0);
    create<o_straight_shot>(200, 100, obj::o_blt_e05);  // made after the death start: it stays
    report(BossReport::fight_starts);
    report(BossReport::dying);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_EQ(r.w().count(obj::o_blt_e05), 1);
    report(BossReport::gone);
    EXPECT_EQ(room.alarm[0], 50);
    r.step(30);
    report(BossReport::gone);  // again: the 50 steps start over
    EXPECT_EQ(room.alarm[0], 50);
    EXPECT_EQ(r.w().count(obj::o_blt_e05), 1);
    r.step(50);
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    const int left = room.alarm[0];
    for (BossReport what : {BossReport::fight_starts, BossReport::dying, BossReport::gone}) report(what);
    EXPECT_EQ(room.step, BossRoomFrame::cleared);
    EXPECT_EQ(room.alarm[0], left);
    r.step(left);
    EXPECT_EQ(room.step, BossRoomFrame::fade_out);
    for (BossReport what : {BossReport::fight_starts, BossReport::dying, BossReport::gone}) report(what);
    EXPECT_EQ(room.step, BossRoomFrame::fade_out);
}

// The last hero dies after the boss began to die: the continue replays the
// room, with the stage not raised, and the fight must be won again.
class BossRoomHeroDeath : public ::testing::TestWithParam<int> {};

TEST_P(BossRoomHeroDeath, ReplaysTheRoomAndTheStageIsRaisedOnlyByTheNextWin) {
    const int die_after = GetParam();  // steps after the killing blow
    Room6 r;
    kill_boss(r);
    r.step(die_after);
    r.immortal = false;
    o_player* hero = r.hero(0);
    ASSERT_NE(hero, nullptr);
    globals().hp[0] = 1;
    create<o_straight_shot>(hero->x, hero->y - 10, obj::o_blt_e05);  // a shot made after the field was cleared
    r.step();
    ASSERT_EQ(r.hero(0), nullptr) << "the hero died";
    EXPECT_EQ(globals().death, 1);
    // Whatever the room had got to, it is replayed 200 steps after the death, not left.
    for (int s = 1; s <= 199; ++s) {
        r.step();
        ASSERT_EQ(r.w().room(), r_stage0c);
        ASSERT_EQ(globals().stage, 0) << "step " << s;
    }
    r.step();
    r.immortal = true;
    EXPECT_EQ(r.w().room(), r_stage0c);
    EXPECT_EQ(globals().stage, 0);
    ASSERT_NE(r.boss(), nullptr);
    EXPECT_EQ(r.the_boss().anim, "ready");
    EXPECT_EQ(r.room().step, BossRoomFrame::entrance);
    EXPECT_EQ(r.room().lock, 1);
    EXPECT_EQ(globals().ammo[0], 50) << "the boss room's continue bonus";
    EXPECT_EQ(globals().lv[0], 1);
    ASSERT_NE(r.hero(0), nullptr);

    kill_boss(r);
    ASSERT_GT(r.until([&] { return r.w().room() == r_cutscene; }, 500), 0);
    EXPECT_EQ(globals().stage, 1);
}

// Dying while the boss explodes, while the clear text stands, and in the fade.
INSTANTIATE_TEST_SUITE_P(When, BossRoomHeroDeath, ::testing::Values(5, 250, 370));
