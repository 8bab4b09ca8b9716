// Decoding of the game's sound files: Ogg Vorbis and WAV (PCM 8/16/24/32-bit,
// float 32/64-bit), told apart by their first bytes. Mono or stereo, 8000 to
// 192000 Hz, at most three minutes long; anything else is refused with a message.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <vector>

namespace tb {

// The rate every sound is delivered at; files at other rates are resampled.
inline constexpr int kSoundRate = 44100;

struct DecodedSound {
    int rate = kSoundRate;
    int channels = 2;
    std::vector<float> samples;  // interleaved stereo, -1..1
};

// Decodes a whole file held in memory. With probe_only the headers are checked
// and nothing is decoded (samples stay empty). Returns a message on a fault.
std::optional<std::string> decode_sound(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only = false);

// Interleaved frames of 1 or 2 channels at any rate to stereo at kSoundRate
// (linear interpolation).
std::vector<float> to_stereo_44100(const std::vector<float>& in, int channels, int rate);

// Music kept as its Ogg Vorbis file and decoded as it plays: whole, the game's
// seven tracks would take 134 MiB of floats.
struct StreamedSound {
    std::vector<uint8_t> bytes;
    int source_rate = 0, source_channels = 0;
    uint64_t source_frames = 0;
    uint64_t frames = 0;  // at kSoundRate, as many as to_stereo_44100 makes
};

// True when the bytes are one plain Ogg stream that can be streamed: whole
// pages end to end, checksums right, one logical stream from the first page to
// the last. Anything else (chained, cut short, damaged) is decoded whole, which
// names its fault or checks each link as it comes.
bool is_streamable_ogg(const std::vector<uint8_t>& bytes);
// The Ogg page checksum (CRC-32, polynomial 0x04c11db7, most significant bit first)
// carried on over more bytes.
uint32_t ogg_crc(uint32_t crc, std::span<const uint8_t> bytes);

// Checks a streamable file's headers, format and length without decoding its
// audio and fills `out` (taking the bytes). Returns a message on a fault.
std::optional<std::string> open_streamed_sound(std::vector<uint8_t> bytes, StreamedSound& out);

// One playing voice's decoder: frame f of the sound exactly as the whole
// decode's to_stereo_44100 would give it. Reading on from the last frame
// decodes a small block ahead; a jump elsewhere seeks. Past a fault in the
// audio data the rest is silence.
class SoundStreamReader {
public:
    static constexpr size_t block_frames = 4096;  // source frames decoded at a time

    explicit SoundStreamReader(std::shared_ptr<const StreamedSound> sound);
    ~SoundStreamReader();
    SoundStreamReader(const SoundStreamReader&) = delete;
    SoundStreamReader& operator=(const SoundStreamReader&) = delete;

    void frame(uint64_t f, float out[2]);
    uint64_t seeks() const;  // jumps made so far, for tests

private:
    struct Decoder;
    std::unique_ptr<Decoder> d_;
};

}  // namespace tb
