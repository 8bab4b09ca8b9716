// The music controller: one track at a time, looped between two points inside
// the sound, with timed fades to silence, back to full volume and to a stop.
#pragma once
#include <map>
#include <optional>
#include "controllers/controller.h"
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

struct LoopPoints {
    double start = 0, end = 0;  // seconds
};

// The current music.
struct Track {
    enum class State : int { playing = 0, mute = 1, unmute = 2, stop = 3 };
    State state = State::playing;    // what End Step does with the gain
    int inst = noone;                // the playing sound instance, noone when none
    double fade = 0;                 // fade time in seconds for mute, unmute and stop (0 at once)
    std::optional<LoopPoints> loop;  // none: the music plays once through
    int snd = noone;                 // the sound asset of the music
};

class o_audio : public Instance {
    TB_OBJECT(o_audio, Instance)
public:
    Track PrimaryTrack;
    std::map<int, LoopPoints> TrackLoopData;  // by sound asset number

    // Starts snd unless it is already the current music (which then plays on).
    void bgm_play(int snd);
    // Fades the music out over t seconds and then releases it.
    void bgm_stop(double t = 0);
    void bgm_mute(double t);
    void bgm_unmute(double t);
    void bgm_setloop(int snd, double start, double end);
    int bgm_is_playing() const { return PrimaryTrack.inst; }

    void on_create() override;
    void on_end_step() override;
    void on_clean_up() override;
    void dump_vars(VarWriter& out) const override;
};

inline o_audio* audio_ctrl() { return controller<o_audio>(); }

}  // namespace tb
