/*
 * Keeps one current music track and drives it from End Step. The bgm_ methods that start, fade or
 * stop the music record a state and a fade time in PrimaryTrack; on_end_step then reads these each
 * step, first moving the play position for the loop and then the gain toward its target. Loop
 * points are looked up in TrackLoopData when a music starts, so they must be registered before
 * that.
 */
#include "controllers/o_audio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include "platform/audio.h"
#include "platform/numbers.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

// The gain change per step of a fade over `seconds`. A fade of no length (or
// a negative or unusable one) reaches its target at once.
double fade_step(double seconds) {
    // The negated comparison also catches NaN. With an infinite step the min and max in
    // on_end_step land exactly on 1 or 0.
    if (!(seconds > 0) || !std::isfinite(seconds)) return std::numeric_limits<double>::infinity();
    // At 60 steps a second, 2 seconds give 1/120 per step, so a full fade takes 120 steps.
    return 1.0 / (seconds * 60.0);
}

struct LoopEntry {
    int snd;
    LoopPoints loop;
};
// The title and the ending music have none: they play once through.
// clang-format off
constexpr LoopEntry music_loops[] = {
    {bgm_stage0, {3.78, 63.39}}, {bgm_stage1, {0, 47.91}}, {bgm_stage2, {0, 62.29}},
    {bgm_stage3, {13.08, 67.38}}, {bgm_boss, {3.24, 36.81}},
};
// clang-format on

}  // namespace

void o_audio::bgm_play(int snd) {
    if (snd == PrimaryTrack.snd) return;
    audio_stop_sound(PrimaryTrack.inst);
    PrimaryTrack.state = Track::State::playing;
    PrimaryTrack.inst = audio_play_sound(snd, 0, false);  // End Step does the looping
    PrimaryTrack.snd = snd;
    // The track holds its own copy of the points, so a later bgm_setloop for the same sound takes
    // effect only at its next start.
    auto it = TrackLoopData.find(snd);
    PrimaryTrack.loop = it == TrackLoopData.end() ? std::nullopt : std::optional(it->second);
}

void o_audio::bgm_stop(double t) {
    PrimaryTrack.state = Track::State::stop;
    PrimaryTrack.fade = t;
}

void o_audio::bgm_mute(double t) {
    PrimaryTrack.state = Track::State::mute;
    PrimaryTrack.fade = t;
}

// The fade starts from whatever gain the sound has now, so it can turn a mute around halfway
// without a jump.
void o_audio::bgm_unmute(double t) {
    PrimaryTrack.state = Track::State::unmute;
    PrimaryTrack.fade = t;
}

void o_audio::bgm_setloop(int snd, double start, double end) { TrackLoopData[snd] = {start, end}; }

void o_audio::on_create() {
    persistent = true;
    PrimaryTrack = Track{};
    TrackLoopData.clear();
    for (const LoopEntry& e : music_loops) bgm_setloop(e.snd, e.loop.start, e.loop.end);
}

void o_audio::on_end_step() {
    if (PrimaryTrack.inst == noone) return;
    const Track::State state = PrimaryTrack.state;
    const int inst = PrimaryTrack.inst;
    const double d = fade_step(PrimaryTrack.fade);
    const double pos = audio_sound_get_track_position(inst);

    if (const auto& loop = PrimaryTrack.loop) {
        // With bgm_stage0, a position of 63.40 is 0.01 past the end at 63.39 and becomes 3.79.
        if (ge(pos, loop->end)) {
            // Carry the time played past the loop end over.
            audio_sound_set_track_position(inst, loop->start + (pos - loop->end));
        } else if (is_zero(pos) && !audio_is_playing(inst) && state != Track::State::stop) {
            // The sound ended before its loop end: start it again at the loop start.
            PrimaryTrack.inst = audio_play_sound(PrimaryTrack.snd, 0, false);
            audio_sound_set_track_position(PrimaryTrack.inst, loop->start);
        }
    }

    switch (state) {
    case Track::State::playing: break;
    // The muted sound goes on playing and looping at gain 0, and the state stays mute until
    // another call changes it.
    case Track::State::mute: audio_sound_gain(inst, std::max(audio_sound_get_gain(inst) - d, 0.0), 0); break;
    case Track::State::unmute: {
        const double gain = audio_sound_get_gain(inst);
        if (eq(gain, 1)) {
            PrimaryTrack.state = Track::State::playing;
            PrimaryTrack.fade = 0;
        } else {
            audio_sound_gain(inst, std::min(gain + d, 1.0), 0);
        }
        break;
    }
    case Track::State::stop: {
        const double gain = audio_sound_get_gain(inst);
        if (is_zero(gain)) {
            // The release comes one End Step after the gain reached 0. Clearing the track also
            // resets snd, so the same music can be started again.
            PrimaryTrack = Track{};
            audio_stop_sound(inst);
        } else {
            audio_sound_gain(inst, std::max(gain - d, 0.0), 0);
        }
        break;
    }
    }
}

void o_audio::on_clean_up() {
    TrackLoopData.clear();
    audio_stop_all();
}

void o_audio::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    nlohmann::json loop = nlohmann::json::array();
    if (PrimaryTrack.loop) loop = {PrimaryTrack.loop->start, PrimaryTrack.loop->end};
    out("PrimaryTrack",
        nlohmann::json::array({int(PrimaryTrack.state), PrimaryTrack.inst, PrimaryTrack.fade, loop, PrimaryTrack.snd}));
    nlohmann::json loops = nlohmann::json::object();
    // JSON object keys must be strings, hence the conversion of the asset number.
    for (const auto& [snd, l] : TrackLoopData) loops[std::to_string(snd)] = {l.start, l.end};
    out("TrackLoopData", loops);
}

TB_REGISTER_OBJECT(o_audio)

}  // namespace tb
