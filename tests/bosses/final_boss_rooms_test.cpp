// Stage 5's first boss room, room 20: its start, and the quiet end that heals
// everyone and leads straight into the final boss's room with the music
// playing on. The end is driven by the brawler's reports raised by hand.
#include <gtest/gtest.h>
#include "controllers/o_audio.h"
#include "enemies/o_blt_e47.h"
#include "final_boss_fixture.h"

using namespace tb;
using namespace tb::test;

TEST(StageFiveRooms, RoomTwentyHoldsTheHeroesFacingItsBrawler) {
    StageFive r(r_stage4b, 2);
    o_stage4b& room = r.section<o_stage4b>();
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.ammo_add, 50);
    EXPECT_EQ(room.lv_add, 1);
    EXPECT_EQ(globals().back_room, r_stage4b);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, bgm_boss);
    ASSERT_EQ(r.w().count(obj::o_player), 2);
    EXPECT_DOUBLE_EQ(r.hero(0)->xstart, 88);
    EXPECT_DOUBLE_EQ(r.hero(0)->ystart, 191);
    ASSERT_EQ(r.w().count(obj::o_enemy21), 1);
    const Instance* brawler = r.w().find(obj::o_enemy21, 0);
    EXPECT_DOUBLE_EQ(brawler->x, 309);
    EXPECT_DOUBLE_EQ(brawler->y, 191);
    EXPECT_EQ(brawler->image_xscale, -1);
    // Held through the brawler's intro; its report starts the fight.
    r.step(169);
    EXPECT_EQ(room.step, BossRoomFrame::entrance);
    EXPECT_EQ(room.lock, 1);
    r.step();
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.lock, 0);
}

TEST(StageFiveRooms, RoomTwentyEndsWithoutAClearAndHealsEveryoneForTheLastRoom) {
    StageFive r(r_stage4b, 2);
    r.immortal = false;
    o_stage4b& room = r.section<o_stage4b>();
    const int voice = audio_ctrl()->bgm_is_playing();
    ASSERT_NE(voice, noone);
    GameGlobals& g = globals();
    g.stage = 4;
    g.ammo = {10, 3};
    g.endu = {2, 1};
    g.lv = {1, 2};
    g.vice = {2, 1};
    g.ex = {3, 4};

    room.boss_report(BossReport::fight_starts);
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.lock, 0);
    // The second player's hero dies in the fight; the first is left with 3.
    o_player* second = r.hero(1);
    ASSERT_NE(second, nullptr);
    const int second_id = second->id;
    second->get_hurt(8);
    r.step();
    ASSERT_FALSE(r.w().exists(second_id));
    g.hp[0] = 3;

    create<o_blt_e47>(200, 150)->init(-1, 1);
    create<o_blt_e47>(200, 100)->normal = 0;
    room.boss_report(BossReport::dying);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::playing) << "the music goes on";
    room.boss_report(BossReport::gone);
    EXPECT_EQ(room.alarm[0], BossRoomFrame::clear_delay);

    auto no_clear = [&] {
        EXPECT_FALSE(r.sounded("snd_clear"));
        for (const auto& t : r.e.texts_drawn()) EXPECT_EQ(std::string(t["text"]).find("CLEAR"), std::string::npos);
    };
    for (int s = 1; s < 50; ++s) {
        r.step();
        no_clear();
        ASSERT_EQ(room.step, BossRoomFrame::dying);
    }
    r.step();  // 50 steps on: straight into the fade
    no_clear();
    EXPECT_EQ(room.step, o_stage4b::room_fade);
    EXPECT_EQ(g.play, 0);
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.alarm[0], -1);
    for (int s = 2; s <= 40; ++s) {
        r.step();
        no_clear();
        ASSERT_EQ(r.w().room(), r_stage4b) << "fade step " << s;
    }
    EXPECT_DOUBLE_EQ(g.hp[0], 3) << "healed only as the room is left";
    r.step();  // the fade's 41st step
    ASSERT_EQ(r.w().room(), r_stage4c);
    EXPECT_EQ(g.hp, (PerPlayer{8, 8})) << "the fallen player comes back whole";
    EXPECT_EQ(g.ammo, (PerPlayer{50, 50}));
    EXPECT_EQ(g.endu, (PerPlayer{0, 0}));
    EXPECT_EQ(g.lv, (PerPlayer{1, 2}));
    EXPECT_EQ(g.vice, (PerPlayer{2, 1}));
    EXPECT_EQ(g.ex, (PerPlayer{3, 4}));
    EXPECT_EQ(g.stage, 4);

    // The last room: the music has not restarted, and a death now replays this room.
    r.step();
    EXPECT_EQ(audio_ctrl()->bgm_is_playing(), voice);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::playing);
    EXPECT_EQ(g.back_room, r_stage4c);
    EXPECT_EQ(r.w().count(obj::o_player), 2);
    EXPECT_NE(r.boss(), nullptr);
    EXPECT_EQ(r.room().lock, 1);
}
