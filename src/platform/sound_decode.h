// Decoding of the game's sound files: Ogg Vorbis and WAV (PCM 8/16/24/32-bit,
// float 32/64-bit), told apart by their first bytes. Mono or stereo, 8000 to
// 192000 Hz, at most three minutes long; anything else is refused with a message.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

// The rate every sound is delivered at; files at other rates are resampled.
inline constexpr int kSoundRate = 44100;

struct DecodedSound {
    int rate = kSoundRate;
    int channels = 2;
    std::vector<float> samples;     // interleaved stereo, -1..1
};

// Decodes a whole file held in memory. With probe_only the headers are checked
// and nothing is decoded (samples stay empty). Returns a message on a fault.
std::optional<std::string> decode_sound(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only = false);

// Interleaved frames of 1 or 2 channels at any rate to stereo at kSoundRate
// (linear interpolation).
std::vector<float> to_stereo_44100(const std::vector<float>& in, int channels, int rate);

}  // namespace tb
