/*
 * Checks the music controller against a headless mixer that keeps time, so that positions and
 * gains can be compared as numbers. bgm_play() starts a sound and fills PrimaryTrack with its
 * handle, number and loop points; bgm_mute(), bgm_unmute() and bgm_stop() set a fade, which later
 * steps carry out. The End Step sends a position at the loop's end back by the loop's length.
 * AudioWorld builds the rooms, the sounds and the controller, and reads position and gain through
 * the handle in the record. The mixer moves on before every world step, so a state read after
 * steps(1) includes that time.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "controllers/o_audio.h"
#include "controllers_fixture.h"
#include "tb/asset_ids.h"
#include "platform/builtins.h"

using namespace tb;
using tb::test::ControllerWorld;

namespace {

constexpr double step_s = 1.0 / 60.0;

struct AudioWorld : ControllerWorld {
    int audio_obj;
    o_audio* audio = nullptr;
    // Both defaults outlast the loop ends, 63.39 and 36.81 s, so the music comes back by a seek; a
    // shorter length makes it run out first.
    explicit AudioWorld(double stage0_seconds = 70, double boss_seconds = 40) {
        audio_obj = registered("o_audio", -1, true);
        f.room(0, "r_a");
        f.room(1, "r_b");
        sound(bgm_stage0, "bgm_stage0", stage0_seconds);
        sound(bgm_boss, "bgm_boss", boss_seconds);
        sound(bgm_title, "bgm_title", 5);
        World& w = start();
        w.start(0);
        audio = static_cast<o_audio*>(w.create(audio_obj, 0, 0));
    }
    // Read from the record at each call, because the handle changes when music is replaced or
    // started again.
    int inst() const { return audio->PrimaryTrack.inst; }
    double pos() const { return audio_sound_get_track_position(inst()); }
    double gain() const { return audio_sound_get_gain(inst()); }
};

}  // namespace

TEST(Music, CreateKnowsTheLoopPoints) {
    AudioWorld aw;
    EXPECT_EQ(audio_ctrl(), aw.audio);
    EXPECT_TRUE(aw.audio->persistent);
    EXPECT_EQ(aw.audio->TrackLoopData.size(), 5u);
    EXPECT_DOUBLE_EQ(aw.audio->TrackLoopData.at(14).start, 13.08);
    EXPECT_DOUBLE_EQ(aw.audio->TrackLoopData.at(18).end, 36.81);
    EXPECT_EQ(aw.audio->TrackLoopData.count(bgm_title), 0u);
    EXPECT_EQ(aw.inst(), noone);
    EXPECT_EQ(aw.audio->PrimaryTrack.snd, noone);
}

TEST(Music, PositionPastTheLoopEndComesBackByTheLoopLength) {
    struct Case {
        double pos, expected;
    };
    // clang-format off
    const Case cases[] = {
        {63.39 + 0.02, 3.78 + 0.02},
        {63.39, 3.78},
        {63.39 + 0.5, 3.78 + 0.5},
        {63.38, 63.38},      // not yet there
        {10, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        AudioWorld aw;
        aw.audio->bgm_play(bgm_stage0);
        audio_sound_set_track_position(aw.inst(), c.pos);
        // Called by hand instead of stepping, so that the mixer's clock stands still and the
        // position holds nothing but the jump: 63.41 - 59.61 = 3.80.
        aw.audio->on_end_step();
        EXPECT_NEAR(aw.pos(), c.expected, 1e-9) << c.pos;
    }
}

TEST(Music, LoopsForeverBetweenItsPointsWhilePlaying) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_stage0);
    const int handle = aw.inst();
    double prev = 0;
    bool wrapped = false;
    // 4000 steps are 66.67 s: the loop end is passed once, in step 3804, and the run ends near
    // 7.06 s.
    for (int k = 1; k <= 4000; ++k) {
        aw.steps(1);
        const double p = aw.pos();
        ASSERT_LT(p, 63.39) << "step " << k;
        if (p < prev) {
            wrapped = true;
            // The jump takes the loop's length off, keeping the time played past its end.
            EXPECT_NEAR(prev + step_s - p, 63.39 - 3.78, 1e-6);
        }
        prev = p;
    }
    EXPECT_TRUE(wrapped);
    // The jump is a seek in the same voice, so the handle must not change.
    EXPECT_EQ(aw.inst(), handle);
    EXPECT_NEAR(aw.pos(), 3.78 + (4000 * step_s - 63.39), 1e-6);
}

TEST(Music, ASoundShorterThanItsLoopEndStartsAgainAtTheLoopStart) {
    AudioWorld aw(70, 30);  // the boss music ends at 30 s, before its loop end at 36.81 s
    aw.audio->bgm_play(bgm_boss);
    const int first = aw.inst();
    aw.steps(30 * 60 + 2);
    // The first voice has ended, so going on at the loop start takes a new voice with a new
    // handle.
    EXPECT_NE(aw.inst(), first);
    EXPECT_TRUE(audio_is_playing(aw.inst()));
    EXPECT_GE(aw.pos(), 3.24);
    EXPECT_LT(aw.pos(), 3.24 + 3 * step_s);
}

TEST(Music, MusicWithoutLoopPointsPlaysOnceAndKeepsItsRecord) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_title);
    const int handle = aw.inst();
    aw.steps(6 * 60);
    EXPECT_FALSE(audio_is_playing(handle));
    // The record outlives the sound; because of that a second bgm_play() of the same music finds
    // it still entered and starts nothing.
    EXPECT_EQ(aw.inst(), handle);
    EXPECT_EQ(aw.audio->PrimaryTrack.snd, bgm_title);
    aw.audio->bgm_play(bgm_title);  // same music: not restarted
    EXPECT_EQ(aw.inst(), handle);
}

TEST(Music, TheSameTrackPlaysOnAcrossARoomChange) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_stage0);
    const int handle = aw.inst();
    aw.steps(100);
    const double before = aw.pos();
    room_goto(1);
    aw.steps(1);
    ASSERT_EQ(room(), 1);
    EXPECT_EQ(audio_ctrl(), aw.audio);  // persistent
    aw.audio->bgm_play(bgm_stage0);
    EXPECT_EQ(aw.inst(), handle);
    EXPECT_TRUE(aw.mixer.started().empty());
    aw.steps(1);
    // One step was the room change, the other the one just run.
    EXPECT_NEAR(aw.pos(), before + 2 * step_s, 1e-9);

    // Another music replaces it, from its start at full gain.
    aw.audio->bgm_mute(0);
    aw.steps(1);
    aw.audio->bgm_play(bgm_boss);
    EXPECT_FALSE(audio_is_playing(handle));
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::playing);
    // The mute has brought the old music's gain to 0; the new voice must not inherit it.
    EXPECT_DOUBLE_EQ(aw.gain(), 1);
    EXPECT_DOUBLE_EQ(aw.pos(), 0);
    EXPECT_DOUBLE_EQ(aw.audio->PrimaryTrack.loop->start, 3.24);
}

TEST(Music, FadesMoveTheGainByOneOverSixtyTimesTheFadeTime) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_stage0);
    aw.audio->bgm_mute(1);  // 1/60 per step
    aw.steps(30);
    EXPECT_NEAR(aw.gain(), 0.5, 1e-9);
    // 70 steps in all, ten more than the fade needs: the gain stops at 0 instead of going below.
    aw.steps(40);
    EXPECT_DOUBLE_EQ(aw.gain(), 0);
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::mute);  // held silent
    EXPECT_TRUE(audio_is_playing(aw.inst()));

    aw.audio->bgm_unmute(0.5);  // 1/30 per step
    aw.steps(15);
    EXPECT_NEAR(aw.gain(), 0.5, 1e-9);
    aw.steps(15);
    EXPECT_NEAR(aw.gain(), 1, 1e-9);
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::unmute);
    aw.steps(1);  // at full gain the fade ends
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::playing);
    EXPECT_DOUBLE_EQ(aw.audio->PrimaryTrack.fade, 0);

    const int handle = aw.inst();
    aw.audio->bgm_stop(2);  // 1/120 per step
    aw.steps(60);
    EXPECT_NEAR(aw.gain(), 0.5, 1e-9);
    aw.steps(60);
    EXPECT_NEAR(aw.gain(), 0, 1e-9);
    EXPECT_EQ(aw.inst(), handle);
    aw.steps(1);  // released the step after it reached silence
    EXPECT_EQ(aw.inst(), noone);
    EXPECT_EQ(aw.audio->PrimaryTrack.snd, noone);
    EXPECT_FALSE(aw.audio->PrimaryTrack.loop);
    EXPECT_FALSE(audio_is_playing(handle));
}

TEST(Music, AFadeOfNoLengthSetsTheGainAtOnce) {
    // None of these gives a usable fade step: 0 leads to a division by zero, a negative time would
    // turn the fade round, and a NaN fails every ordering comparison.
    for (double t : {0.0, -1.0, -1e300, std::nan("")}) {
        AudioWorld aw;
        aw.audio->bgm_play(bgm_stage0);
        const int handle = aw.inst();
        aw.steps(5);
        aw.audio->bgm_stop(t);
        aw.steps(1);
        EXPECT_DOUBLE_EQ(audio_sound_get_gain(handle), 0) << t;
        EXPECT_TRUE(audio_is_playing(handle)) << t;
        aw.steps(1);  // gone within two steps
        EXPECT_FALSE(audio_is_playing(handle)) << t;
        EXPECT_EQ(aw.inst(), noone) << t;

        // The record was cleared, so the same music starts again from its beginning.
        aw.audio->bgm_play(bgm_stage0);
        EXPECT_NE(aw.inst(), handle);
        EXPECT_DOUBLE_EQ(aw.pos(), 0);

        aw.audio->bgm_mute(t);
        aw.steps(1);
        EXPECT_DOUBLE_EQ(aw.gain(), 0) << t;
        aw.audio->bgm_unmute(t);
        aw.steps(1);
        EXPECT_DOUBLE_EQ(aw.gain(), 1) << t;
    }
}

TEST(Music, StopWithoutMusicChangesNothingAudible) {
    AudioWorld aw;
    aw.audio->bgm_stop();
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::stop);
    aw.steps(3);
    EXPECT_EQ(aw.mixer.voice_count(), 0);
    aw.audio->bgm_play(bgm_stage0);
    // Starting music has to replace the stop state, otherwise the next steps would release the new
    // voice.
    EXPECT_EQ(aw.audio->PrimaryTrack.state, Track::State::playing);
    aw.steps(3);
    EXPECT_TRUE(audio_is_playing(aw.inst()));
}

TEST(Music, PausedAudioHoldsThePositionAndTheState) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_stage0);
    aw.steps(10);
    // 120 steps are 2 s, enough to pass the loop end at 63.39 from here if the clock ran.
    audio_sound_set_track_position(aw.inst(), 63.0);
    const double before = aw.pos();
    audio_pause_all();
    aw.steps(120);
    EXPECT_DOUBLE_EQ(aw.pos(), before);
    audio_resume_all();
    aw.steps(1);
    EXPECT_NEAR(aw.pos(), before + step_s, 1e-9);
}

TEST(Music, DumpShowsTheTrackRecord) {
    AudioWorld aw;
    aw.audio->bgm_play(bgm_boss);
    nlohmann::json out;
    VarWriter w(out);
    aw.audio->dump_vars(w);
    ASSERT_TRUE(out["PrimaryTrack"].is_array());
    EXPECT_EQ(out["PrimaryTrack"].size(), 5u);
    EXPECT_EQ(out["PrimaryTrack"][0], 0);
    EXPECT_EQ(out["PrimaryTrack"][1], aw.inst());
    EXPECT_EQ(out["PrimaryTrack"][3], nlohmann::json::array({3.24, 36.81}));
    EXPECT_EQ(out["PrimaryTrack"][4], bgm_boss);
    // JSON object keys are text, so the sound number 12 appears as a string.
    EXPECT_EQ(out["TrackLoopData"]["12"], nlohmann::json::array({3.78, 63.39}));
}
