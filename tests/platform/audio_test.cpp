#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/limiter.h"
#include "platform/runtime.h"

namespace tb {
namespace {

// At 60 frames a second one step advances exactly one frame, so a sound of
// n frames lasts n steps.
SoundAsset make_sound(int number, int frames, int rate = 60, int channels = 2, float value = 0.5f) {
    SoundAsset s;
    s.number = number;
    s.name = "snd_" + std::to_string(number);
    s.rate = rate;
    s.channels = channels;
    // Samples are interleaved, so three stereo frames take six values.
    s.samples.assign(size_t(frames) * channels, value);
    return s;
}

// Moves time without calling begin_step, so the list of started sounds is left alone.
void steps(Mixer& m, int n) {
    for (int i = 0; i < n; ++i) m.advance_step();
}

TEST(Mixer, HandlesAreDistinctFromAssetsAndNeverReused) {
    Mixer m;
    SoundAsset a = make_sound(3, 600), b = make_sound(4, 600);
    int h1 = m.play(a, 1, false), h2 = m.play(a, 1, false), h3 = m.play(b, 1, false);
    // Asset numbers such as 3 lie below first_handle, which is how one int argument can mean
    // either a voice or a sound.
    EXPECT_GE(h1, Mixer::first_handle);
    EXPECT_LT(h1, h2);
    EXPECT_LT(h2, h3);

    m.stop(h1);  // a handle: that voice alone
    EXPECT_FALSE(m.is_playing(h1));
    EXPECT_TRUE(m.is_playing(h2));
    EXPECT_TRUE(m.is_playing(3));

    m.stop(3);  // an asset: every voice of it, and nothing else
    EXPECT_FALSE(m.is_playing(h2));
    EXPECT_FALSE(m.is_playing(3));
    EXPECT_TRUE(m.is_playing(h3));

    // Voices have been freed by now, yet the new handle must still be above the earlier ones. A
    // reused number would let old game state control a stranger's voice.
    int h4 = m.play(a, 1, false);
    EXPECT_GT(h4, h3);

    // A stopped handle reads as nothing; so does "noone".
    for (int id : {h1, h2, -4, -1}) {
        EXPECT_FALSE(m.is_playing(id)) << id;
        EXPECT_EQ(m.get_gain(id), 0.0) << id;
        EXPECT_EQ(m.get_track_position(id), 0.0) << id;
        // Setting a dead id must do nothing; the checks on h4 after the loop show that no live
        // voice was touched instead.
        m.gain(id, 0.5, 0);
        m.set_track_position(id, 1.0);
    }
    EXPECT_EQ(m.get_gain(h4), 1.0);
    EXPECT_EQ(m.get_track_position(h4), 0.0);
}

TEST(Mixer, OneShotEndsAtItsLengthAndLoopWraps) {
    Mixer m;
    SoundAsset s = make_sound(1, 3);
    int once = m.play(s, 0, false), looped = m.play(s, 0, true);
    // Two of three frames are played, so both voices still sound. The third step ends the one-shot
    // and brings the loop back to 0.
    steps(m, 2);
    EXPECT_TRUE(m.is_playing(once));
    EXPECT_NEAR(m.get_track_position(once), 2.0 / 60, 1e-12);
    m.advance_step();
    EXPECT_FALSE(m.is_playing(once));
    EXPECT_EQ(m.get_track_position(once), 0.0);
    EXPECT_TRUE(m.is_playing(looped));
    EXPECT_NEAR(m.get_track_position(looped), 0.0, 1e-12);
    // Four more steps over a three-frame loop leave it one frame in: 4 - 3 = 1, or 1/60 s.
    steps(m, 4);
    EXPECT_NEAR(m.get_track_position(looped), 1.0 / 60, 1e-12);
}

TEST(Mixer, TrackPositionSetAndCarriedOver) {
    Mixer m;
    SoundAsset music = make_sound(12, 44100 * 2, 44100);  // two seconds
    int h = m.play(music, 0, false);
    m.set_track_position(h, 1.5);
    EXPECT_NEAR(m.get_track_position(h), 1.5, 1e-9);
    // At 44100 frames a second a step covers 735 frames, which is 1/60 s.
    m.advance_step();
    EXPECT_NEAR(m.get_track_position(h), 1.5 + 1.0 / 60, 1e-9);

    // Nonsense positions are the start; past the end a one-shot is over.
    m.set_track_position(h, -3);
    EXPECT_EQ(m.get_track_position(h), 0.0);
    m.set_track_position(h, std::nan(""));
    EXPECT_EQ(m.get_track_position(h), 0.0);
    // Five seconds is past the two-second end; the voice is expected gone after the next step.
    m.set_track_position(h, 5);
    m.advance_step();
    EXPECT_FALSE(m.is_playing(h));

    int loop = m.play(music, 0, true);
    m.set_track_position(loop, 5.25);  // 2.5 loops in: wraps to 1.25
    EXPECT_NEAR(m.get_track_position(loop), 1.25, 1e-9);
}

TEST(Mixer, FadesLinearlyOverTheTime) {
    Mixer m;
    SoundAsset s = make_sound(5, 6000);
    int h = m.play(s, 0, true);
    m.gain(h, 0, 100);  // six steps of 1/60 s
    for (int i = 1; i <= 6; ++i) {
        m.advance_step();
        EXPECT_NEAR(m.get_gain(h), 1.0 - i / 6.0, 1e-9) << "step " << i;
    }
    steps(m, 3);
    EXPECT_EQ(m.get_gain(h), 0.0);
    EXPECT_TRUE(m.is_playing(h));  // silent, not stopped

    m.gain(h, 0.5, 50);  // from the current gain, 0
    m.advance_step();
    EXPECT_NEAR(m.get_gain(h), 0.5 / 3, 1e-9);

    // A new target replaces a fade in progress and starts from where it stood.
    m.gain(h, 1, 0);
    EXPECT_EQ(m.get_gain(h), 1.0);

    struct Case {
        double gain, ms, expect;
    };
    for (Case c : {Case{0.25, -100, 0.25}, Case{2, 0, 1}, Case{-1, 0, 0}, Case{std::nan(""), 0, 0},
                   Case{0.75, std::nan(""), 0.75}, Case{0.5, -INFINITY, 0.5}}) {
        m.gain(h, c.gain, c.ms);
        EXPECT_EQ(m.get_gain(h), c.expect) << c.gain << " over " << c.ms;
    }
}

TEST(Mixer, AssetGainActsOnEveryVoiceAndReadsTheNewest) {
    Mixer m;
    SoundAsset s = make_sound(2, 600);
    int a = m.play(s, 0, false);
    // Gives the first voice a head start of 1/60 s, so that reading position 0 by asset number can
    // only mean the second.
    m.advance_step();
    int b = m.play(s, 0, false);
    m.gain(2, 0.5, 0);
    EXPECT_EQ(m.get_gain(a), 0.5);
    EXPECT_EQ(m.get_gain(b), 0.5);
    EXPECT_EQ(m.get_track_position(2), 0.0);  // b, just started
    // Sets the older voice alone; the asset's gain must still read 0.5 from the newer one.
    m.gain(a, 0.2, 0);
    EXPECT_EQ(m.get_gain(2), 0.5);
}

TEST(Mixer, PauseFreezesPlayingVoicesOnly) {
    Mixer m;
    SoundAsset music = make_sound(12, 6000), pause_snd = make_sound(11, 6000);
    int bgm = m.play(music, 0, false);
    // A one-second fade-out is under way when the pause comes: after ten steps the gain is about
    // 5/6, so a fade that ran on while paused would show.
    m.gain(bgm, 0, 1000);
    steps(m, 10);
    double pos = m.get_track_position(bgm), g = m.get_gain(bgm);

    // Pausing acts on the voices that exist now. One started afterwards runs normally: 30 steps
    // bring it to 0.5 s.
    m.pause_all();
    int snd = m.play(pause_snd, 5, false);  // the pause sound is heard
    steps(m, 30);
    EXPECT_TRUE(m.is_playing(bgm));
    EXPECT_EQ(m.get_track_position(bgm), pos);
    EXPECT_EQ(m.get_gain(bgm), g);
    EXPECT_NEAR(m.get_track_position(snd), 0.5, 1e-9);

    m.resume_all();
    m.advance_step();
    EXPECT_NEAR(m.get_track_position(bgm), pos + 1.0 / 60, 1e-9);
    EXPECT_LT(m.get_gain(bgm), g);
}

TEST(Mixer, FullMixerDropsTheLeastImportantOldestVoice) {
    Mixer m;
    SoundAsset s = make_sound(1, 600);
    int music = m.play(s, 0, true);
    std::vector<int> effects;
    for (int i = 1; i < Mixer::max_voices; ++i) effects.push_back(m.play(s, 2, false));
    ASSERT_EQ(m.voice_count(), Mixer::max_voices);

    EXPECT_EQ(m.play(s, -1, false), Mixer::no_sound);  // less important than everything
    int e = m.play(s, 1, false);                       // music (0) gives way
    EXPECT_NE(e, Mixer::no_sound);
    EXPECT_FALSE(m.is_playing(music));
    int f = m.play(s, 2, false);  // then the 1 gives way
    EXPECT_FALSE(m.is_playing(e));
    EXPECT_TRUE(m.is_playing(effects.front()));
    int g = m.play(s, 2, false);  // then the oldest of equals
    EXPECT_FALSE(m.is_playing(effects.front()));
    EXPECT_TRUE(m.is_playing(effects[1]));
    EXPECT_TRUE(m.is_playing(f));
    EXPECT_TRUE(m.is_playing(g));
    EXPECT_EQ(m.voice_count(), Mixer::max_voices);
}

TEST(Mixer, StartedListsSoundsSinceTheStepBegan) {
    Mixer m;
    SoundAsset a = make_sound(7, 60), b = make_sound(30, 60);
    m.play(a, 5, false);
    // Clears the list, so the first play of sound 7 is not in it. What is listed are asset
    // numbers, not handles, in the order played.
    m.begin_step();
    m.play(b, 4, false);
    m.play(a, 5, false);
    EXPECT_EQ(m.started(), (std::vector<int>{30, 7}));
    m.begin_step();
    EXPECT_TRUE(m.started().empty());
}

TEST(Mixer, MixScalesByGainResamplesAndEndsMidBuffer) {
    Mixer m;
    // A stereo sound at half the output rate: each source frame covers two
    // output frames, interpolated.
    SoundAsset s;
    s.number = 1;
    s.rate = Mixer::output_rate / 2;
    s.samples = {0.0f, 0.2f, 0.4f, -0.2f};  // two frames
    int h = m.play(s, 0, false);
    m.gain(h, 0.5, 0);
    // What the voices make in a buffer comes out of the limiter `lookahead` frames later.
    const int late = Limiter::lookahead;
    std::vector<float> buf(size_t(late + 8) * 2);
    m.mix(buf.data(), late + 8);
    const float* out = buf.data() + late * 2;
    const float expect[] = {0.0f, 0.1f, 0.1f, 0.0f, 0.2f, -0.1f, 0.2f, -0.1f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expect[i], 1e-6) << i;
    for (int i = 8; i < 16; ++i) EXPECT_EQ(out[i], 0.0f) << i;  // ended after four frames
    EXPECT_FALSE(m.is_playing(h));

    // Mono plays on both sides; a sum over full scale is brought down to the
    // limiter's ceiling, not cut; paused voices are silent.
    SoundAsset mono = make_sound(2, 100, Mixer::output_rate, 1, 0.75f);
    m.play(mono, 0, true);
    m.play(mono, 0, true);
    m.mix(buf.data(), late + 4);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(out[i], Limiter::ceiling, 1e-6) << i;
        EXPECT_LT(out[i], 1.0f) << i;
    }
    m.pause_all();
    m.mix(buf.data(), late + 4);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], 0.0f) << i;
}

TEST(Mixer, UnplayableSoundEndsAtOnce) {
    Mixer m;
    SoundAsset empty;
    empty.number = 9;
    SoundAsset no_rate = make_sound(8, 100, 0);
    // One sound has no samples, the other has samples but a rate of 0. Both get a handle, and
    // looping must not keep either alive past the next step.
    for (const SoundAsset* s : {&empty, &no_rate}) {
        int h = m.play(*s, 0, true);
        EXPECT_TRUE(m.is_playing(h));
        EXPECT_EQ(m.get_track_position(h), 0.0);
        m.set_track_position(h, 1);
        m.advance_step();
        EXPECT_FALSE(m.is_playing(h));
    }
    float out[4];
    m.play(empty, 0, false);
    // Mixing must drop an unplayable voice just as a step does.
    m.mix(out, 2);
    EXPECT_EQ(m.voice_count(), 0);
}

TEST(Mixer, DeviceMixesOnTheAudioThread) {
    // The last argument leaves a driver already chosen in the environment in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Mixer m;
    std::string error;
    if (!m.open_device(&error)) GTEST_SKIP() << "no audio device: " << error;
    SoundAsset s = make_sound(1, 44100, 44100);
    int h = m.play(s, 0, true);
    m.advance_step();  // the device keeps time, not the step
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The callback runs in its own time, so the test polls for movement and gives up after five
    // seconds rather than hang.
    while (m.get_track_position(h) == 0 && std::chrono::steady_clock::now() < deadline) {
        m.gain(h, 0.5, 10);  // the main thread touching voices as the callback runs
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(m.get_track_position(h), 0.0);
    // Closed by hand while the sound still exists: s is declared after the mixer and so is
    // destroyed before it.
    m.close_device();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioBuiltins, ActThroughTheRuntimeAndAreHarmlessWithout) {
    // No mixer: nothing happens and nothing crashes.
    EXPECT_EQ(audio_play_sound(1, 0, false), Mixer::no_sound);
    audio_stop_sound(1);
    audio_stop_all();
    audio_pause_all();
    audio_resume_all();
    audio_sound_gain(1, 0, 0);
    audio_sound_set_track_position(1, 0);
    EXPECT_FALSE(audio_is_playing(1));
    EXPECT_EQ(audio_sound_get_gain(1), 0.0);
    EXPECT_EQ(audio_sound_get_track_position(1), 0.0);

    Assets assets;
    // Entry 2 is the one filled in; 0 and 1 stay default, which makes 1 a gap inside the table and
    // 99 a number beyond it.
    assets.sounds.resize(3);
    assets.sounds[2] = make_sound(2, 600);
    Mixer mixer;
    Runtime rt;
    rt.assets = &assets;
    rt.mixer = &mixer;
    // Makes rt the runtime the audio_* functions find. It is declared last, so it ends before the
    // assets and the mixer it points to.
    RuntimeScope scope(rt);

    EXPECT_EQ(audio_play_sound(1, 0, false), Mixer::no_sound);   // a gap in the table
    EXPECT_EQ(audio_play_sound(99, 0, false), Mixer::no_sound);  // beyond it
    int h = audio_play_sound(2, 3, false);
    // Takes the first voice half a second in, so position 0 below can only belong to a fresh one.
    steps(mixer, 30);
    // A sound effect restarts instead of overlapping itself.
    audio_stop_sound(2);
    int h2 = audio_play_sound(2, 3, false);
    EXPECT_FALSE(audio_is_playing(h));
    EXPECT_TRUE(audio_is_playing(h2));
    EXPECT_EQ(audio_sound_get_track_position(h2), 0.0);
    audio_sound_set_track_position(h2, 0.25);
    audio_sound_gain(h2, 0.5, 0);
    EXPECT_NEAR(audio_sound_get_track_position(h2), 0.25, 1e-9);
    EXPECT_EQ(audio_sound_get_gain(h2), 0.5);
    audio_pause_all();
    mixer.advance_step();
    EXPECT_NEAR(audio_sound_get_track_position(h2), 0.25, 1e-9);
    audio_resume_all();
    audio_stop_all();
    EXPECT_FALSE(audio_is_playing(2));
}

}  // namespace
}  // namespace tb
