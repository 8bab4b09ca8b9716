/*
 * Plays sounds as voices in one list that the game's calls and SDL's audio thread share under
 * mutex_. play() appends a voice, and time then moves it by one of two routes: mix() while it
 * renders output, or advance_step() when no device is open. Both routes go through advance_fade()
 * and advance_position() and erase a voice once it ends. The private helpers take no lock, so
 * their callers must already hold it; the mutex is not recursive. The free functions at the end
 * forward to the mixer of runtime().
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets.h"
#include "platform/runtime.h"

namespace tb {
namespace {

// At least 1, so that the channel index ch - 1 in frame_of() cannot go below 0.
int channels_of(const SoundAsset& s) { return std::max(s.channels, 1); }

// Whole frames in the sound; 0 for one that cannot be played (no rate, no samples).
size_t frames_of(const SoundAsset& s) { return s.rate > 0 ? size_t(s.frames()) : 0; }

// The finite test comes first because std::clamp would let a NaN through, and it would then spread
// into the mixed output. 2.5 becomes 1, but infinity becomes 0.
double sanitized_gain(double g) { return std::isfinite(g) ? std::clamp(g, 0.0, 1.0) : 0.0; }

bool is_handle(int asset_or_handle) { return asset_or_handle >= Mixer::first_handle; }

}  // namespace

// The callback holds a raw pointer to this mixer, so the device has to be gone before the members
// are destroyed.
Mixer::~Mixer() { close_device(); }

bool Mixer::open_device(std::string* error) {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = output_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::audio_callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (dev == 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused, so the callback first runs after the next call. From here on
    // advance_step() does nothing.
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

// Must not be called with mutex_ held: SDL waits for a callback that may itself be waiting for
// that mutex in mix(). The voices stay in the list, and advance_step() can move them on
// afterwards.
void Mixer::close_device() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
}

void Mixer::audio_callback(void* self, uint8_t* stream, int len) {
    // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    static_cast<Mixer*>(self)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

int Mixer::play(const SoundAsset& sound, int priority, bool loop) {
    std::lock_guard lock(mutex_);
    if (int(voices_.size()) >= max_voices) {
        // min_element returns the first of equals, which is the oldest voice. In a full mixer
        // whose lowest priority is 2, a new sound of priority 2 replaces the oldest such voice and
        // one of priority 1 is refused.
        auto weakest = std::min_element(voices_.begin(), voices_.end(),
                                        [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
        if (weakest->priority > priority) return no_sound;
        voices_.erase(weakest);
    }
    Voice v;
    v.handle = next_handle_++;
    v.sound = &sound;
    v.asset = sound.number;
    v.priority = priority;
    v.loop = loop;
    voices_.push_back(std::move(v));
    // Kept apart from voices_, so a sound that is stopped or dropped within the step is still
    // reported by started().
    started_.push_back(sound.number);
    return voices_.back().handle;
}

Mixer::Voice* Mixer::find_handle(int handle) {
    for (Voice& v : voices_)
        if (v.handle == handle) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find_handle(int handle) const { return const_cast<Mixer*>(this)->find_handle(handle); }

const Mixer::Voice* Mixer::newest_of(int asset_or_handle) const {
    if (is_handle(asset_or_handle)) return find_handle(asset_or_handle);
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->asset == asset_or_handle) return &*it;
    return nullptr;
}

// f runs inside the loop over voices_, so it may change a voice but must not add or remove any.
template <class F>
void Mixer::for_each_of(int asset_or_handle, F f) {
    bool handle = is_handle(asset_or_handle);
    for (Voice& v : voices_)
        if (handle ? v.handle == asset_or_handle : v.asset == asset_or_handle) f(v);
}

void Mixer::stop(int asset_or_handle) {
    std::lock_guard lock(mutex_);
    bool handle = is_handle(asset_or_handle);
    std::erase_if(voices_,
                  [&](const Voice& v) { return handle ? v.handle == asset_or_handle : v.asset == asset_or_handle; });
}

void Mixer::stop_all() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool Mixer::is_playing(int asset_or_handle) const {
    std::lock_guard lock(mutex_);
    return newest_of(asset_or_handle) != nullptr;
}

void Mixer::pause_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.paused = true;
}

void Mixer::resume_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.paused = false;
}

void Mixer::gain(int asset_or_handle, double gain, double time_ms) {
    std::lock_guard lock(mutex_);
    double target = sanitized_gain(gain);
    double ms = std::isfinite(time_ms) && time_ms > 0 ? time_ms : 0.0;
    for_each_of(asset_or_handle, [&](Voice& v) {
        // Starting from the current gain avoids a jump when a fade is replaced: one from 1 to 0
        // caught at 0.5 goes on from 0.5. Only voices already playing are affected; a later one
        // starts at gain 1.
        v.fade_from = v.gain;
        v.fade_to = target;
        v.fade_ms = ms;
        v.fade_elapsed_ms = 0;
        // With gain equal to fade_to, advance_fade() returns early and never divides by a fade_ms
        // of 0.
        if (ms == 0) v.gain = target;
    });
}

double Mixer::get_gain(int asset_or_handle) const {
    std::lock_guard lock(mutex_);
    const Voice* v = newest_of(asset_or_handle);
    return v ? v->gain : 0.0;
}

double Mixer::get_track_position(int asset_or_handle) const {
    std::lock_guard lock(mutex_);
    const Voice* v = newest_of(asset_or_handle);
    return v && v->sound->rate > 0 ? v->pos / v->sound->rate : 0.0;
}

void Mixer::set_track_position(int asset_or_handle, double seconds) {
    std::lock_guard lock(mutex_);
    double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    for_each_of(asset_or_handle, [&](Voice& v) {
        double len = double(frames_of(*v.sound));
        double pos = s * std::max(v.sound->rate, 0);
        // Past the end a looping voice wraps; any other ends at its next advance.
        if (pos >= len) pos = v.loop && len > 0 ? std::fmod(pos, len) : len;
        v.pos = pos;
    });
}

// Keeps the fraction when a loop wraps: in a sound of 100 frames, 99.5 plus 1 gives 0.5. fmod also
// covers an advance longer than the whole sound. A sound with no playable frames ends here even if
// it loops.
bool Mixer::advance_position(Voice& v, double frames) {
    double len = double(frames_of(*v.sound));
    if (len <= 0) return false;
    v.pos += frames;
    if (v.pos < len) return true;
    if (!v.loop) return false;
    v.pos = std::fmod(v.pos, len);
    return true;
}

// Gain follows the elapsed share of the fade: 25 ms into a 100 ms fade from 1 to 0 it is 0.75. The
// end assigns fade_to exactly, which is what makes the equality test stop further work.
void Mixer::advance_fade(Voice& v, double ms) {
    if (v.gain == v.fade_to) return;
    v.fade_elapsed_ms += ms;
    if (v.fade_elapsed_ms >= v.fade_ms - 1e-9)  // steps of 1/60 s do not add up exactly
        v.gain = v.fade_to;
    else v.gain = v.fade_from + (v.fade_to - v.fade_from) * (v.fade_elapsed_ms / v.fade_ms);
}

// The caller holds mutex_. A paused voice keeps both its position and its fade where they are. At
// a rate of 44100 one game step moves a voice by 735 source frames.
void Mixer::advance_locked(double seconds) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.paused) return false;
        advance_fade(v, seconds * 1000.0);
        return !advance_position(v, seconds * v.sound->rate);
    });
}

void Mixer::advance_step() {
    if (device_) return;  // the audio thread keeps time
    std::lock_guard lock(mutex_);
    advance_locked(step_seconds);
}

void Mixer::begin_step() {
    std::lock_guard lock(mutex_);
    started_.clear();
}

std::vector<int> Mixer::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

int Mixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

int Mixer::paused_voice_count() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; }));
}

// Mono goes to both outputs, and of more than two channels only the first two are heard. Samples
// are interleaved, so frame 10 of a stereo sound is at 20 and 21.
void Mixer::frame_of(Voice& v, size_t f, float out[2]) {
    const SoundAsset& s = *v.sound;
    if (s.stream) {
        if (!v.reader) v.reader = std::make_unique<SoundStreamReader>(s.stream);
        v.reader->frame(f, out);
        return;
    }
    const int ch = channels_of(s);
    for (int c = 0; c < 2; ++c) out[c] = s.samples[f * ch + size_t(std::min(c, ch - 1))];
}

void Mixer::mix(float* out, int frames) {
    // Voices add to the buffer, so it has to start as silence.
    std::fill(out, out + size_t(std::max(frames, 0)) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    const double frame_ms = 1000.0 / output_rate;
    std::erase_if(voices_, [&](Voice& v) {
        if (v.paused) return false;
        const SoundAsset& s = *v.sound;
        const size_t len = frames_of(s);
        if (len == 0) return true;
        // Source frames per output frame: a 22050 Hz sound moves by 0.5, which plays it at its own
        // pitch.
        const double step = double(s.rate) / output_rate;
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation between the two source frames around pos.
            size_t f0 = std::min(size_t(v.pos), len - 1);
            // A loop blends its last frame into its first, so the seam is interpolated too; any
            // other voice holds its last frame.
            size_t f1 = f0 + 1 < len ? f0 + 1 : (v.loop ? 0 : f0);
            double t = v.pos - double(f0);
            float a[2], b[2];
            frame_of(v, f0, a);
            frame_of(v, f1, b);
            for (int c = 0; c < 2; ++c) out[i * 2 + c] += float((a[c] + (double(b[c]) - a[c]) * t) * v.gain);
            advance_fade(v, frame_ms);
            // A voice ending partway keeps what it has already added to the buffer.
            if (!advance_position(v, step)) return true;
        }
        return false;
    });
    // Runs even when no voice is left, since the limiter's output lags behind and the end of the
    // last sound is still to come.
    limiter_.process(out, std::max(frames, 0));
}

// ---- built-ins -------------------------------------------------------------

int audio_play_sound(int snd, int priority, bool loop) {
    Runtime& rt = runtime();
    const SoundAsset* s = rt.mixer && rt.assets ? rt.assets->sound(snd) : nullptr;
    return s ? rt.mixer->play(*s, priority, loop) : Mixer::no_sound;
}

void audio_stop_sound(int id) {
    if (Mixer* m = runtime().mixer) m->stop(id);
}
void audio_stop_all() {
    if (Mixer* m = runtime().mixer) m->stop_all();
}
bool audio_is_playing(int id) {
    Mixer* m = runtime().mixer;
    return m && m->is_playing(id);
}
void audio_pause_all() {
    if (Mixer* m = runtime().mixer) m->pause_all();
}
void audio_resume_all() {
    if (Mixer* m = runtime().mixer) m->resume_all();
}
// Passes its values on unchecked: gain() limits the target and treats a time that is not finite as
// 0. An id that matches no voice changes nothing.
void audio_sound_gain(int id, double gain, double time_ms) {
    if (Mixer* m = runtime().mixer) m->gain(id, gain, time_ms);
}
double audio_sound_get_gain(int id) {
    Mixer* m = runtime().mixer;
    return m ? m->get_gain(id) : 0.0;
}
double audio_sound_get_track_position(int id) {
    Mixer* m = runtime().mixer;
    return m ? m->get_track_position(id) : 0.0;
}
void audio_sound_set_track_position(int id, double seconds) {
    if (Mixer* m = runtime().mixer) m->set_track_position(id, seconds);
}

}  // namespace tb
