// The runner's mixer and the audio built-ins the game calls.
//
// A playing sound is a voice, named by a handle. Handles start at
// Mixer::first_handle and are never reused, so a handle can never be mistaken
// for a sound asset number: every call that takes "asset_or_handle" acts on
// one voice for a handle and on every voice of that sound for an asset number.
// A handle whose voice has ended reads as not playing, position 0, gain 0.
//
// Headless (no device) the mixer is driven by advance_step(), one game step of
// 1/60 s at a time, so the game's audio logic is deterministic. With a device
// the audio thread advances the voices as it mixes them. Streamed music is
// decoded only as it is mixed, a small block ahead; the headless clock never
// decodes. The sum of the voices goes out through a limiter, so the output is
// Limiter::lookahead frames behind the voices.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/limiter.h"
#include "platform/sound_decode.h"

namespace tb {

struct SoundAsset;

class Mixer {
public:
    static constexpr int first_handle = 100000;
    static constexpr int no_sound = -1;    // what play() gives when nothing started
    static constexpr int max_voices = 64;  // beyond this the least important voice gives way
    static constexpr double step_seconds = 1.0 / 60.0;
    static constexpr int output_rate = 44100;  // the device mixes stereo floats at this rate

    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default output device; on failure the mixer stays headless
    // and `error` says why.
    bool open_device(std::string* error = nullptr);
    void close_device();
    bool has_device() const { return device_ != 0; }

    // Starts a voice of `sound`, which must outlive it (assets live for the run).
    // A higher priority is more important; a full mixer drops its least
    // important, oldest voice for a new one that is at least as important,
    // and otherwise refuses the new one (no_sound).
    int play(const SoundAsset& sound, int priority, bool loop);
    void stop(int asset_or_handle);
    void stop_all();
    bool is_playing(int asset_or_handle) const;  // paused voices still count
    void pause_all();                            // voices started later play on
    void resume_all();
    // Moves the gain linearly to `gain` (0..1) over time_ms; 0 or less is at once.
    void gain(int asset_or_handle, double gain, double time_ms);
    // For an asset number these read its newest voice.
    double get_gain(int asset_or_handle) const;
    double get_track_position(int asset_or_handle) const;  // seconds
    void set_track_position(int asset_or_handle, double seconds);

    // Headless clock: advances every running voice by one step.
    void advance_step();
    // Sound asset numbers started since the last begin_step(), in order.
    void begin_step();
    std::vector<int> started() const;
    int voice_count() const;
    int paused_voice_count() const;  // voices held by pause_all

    // Renders `frames` stereo frames (interleaved), limited, and advances the
    // voices by them. The audio callback uses it; tests may call it on a
    // headless mixer.
    void mix(float* out, int frames);

private:
    struct Voice {
        int handle = 0;
        const SoundAsset* sound = nullptr;
        int asset = -1;
        int priority = 0;
        bool loop = false;
        bool paused = false;
        double pos = 0;  // in source frames
        double gain = 1, fade_from = 1, fade_to = 1;
        double fade_ms = 0, fade_elapsed_ms = 0;
        std::unique_ptr<SoundStreamReader> reader;  // streamed music, made when first mixed
    };
    static void frame_of(Voice& v, size_t f, float out[2]);
    static void audio_callback(void* self, uint8_t* stream, int len);
    static bool advance_position(Voice& v, double frames);  // false: the voice ended
    static void advance_fade(Voice& v, double ms);
    void advance_locked(double seconds);
    Voice* find_handle(int handle);
    const Voice* find_handle(int handle) const;
    const Voice* newest_of(int asset_or_handle) const;
    template <class F>
    void for_each_of(int asset_or_handle, F f);

    mutable std::mutex mutex_;   // voices are shared with the audio thread
    std::vector<Voice> voices_;  // oldest first
    std::vector<int> started_;
    Limiter limiter_{output_rate};  // only mix() touches it
    int next_handle_ = first_handle;
    uint32_t device_ = 0;
};

// The built-ins, acting on runtime().mixer with runtime().assets' sounds.
// Without a mixer they do nothing and read false or 0.
int audio_play_sound(int snd, int priority, bool loop);
void audio_stop_sound(int asset_or_handle);
void audio_stop_all();
bool audio_is_playing(int asset_or_handle);
void audio_pause_all();
void audio_resume_all();
void audio_sound_gain(int asset_or_handle, double gain, double time_ms);
double audio_sound_get_gain(int asset_or_handle);
double audio_sound_get_track_position(int asset_or_handle);
void audio_sound_set_track_position(int asset_or_handle, double seconds);

}  // namespace tb
