/*
 * Turns Ogg Vorbis and WAV data held in memory into interleaved stereo floats at kSoundRate.
 * decode_sound picks a decoder by the leading tags and converts the whole sound; for long music,
 * is_streamable_ogg vets the bytes, open_streamed_sound measures them, and SoundStreamReader
 * decodes a window at a time as frames are asked for. That order matters, since the streaming
 * route opens the data as seekable. Both routes resample through stereo_44100_frame, which keeps
 * their output alike. A fault is returned as the rest of a sentence about the file, and an empty
 * optional means success.
 */
#include "platform/sound_decode.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace tb {
namespace {

// Both ends are accepted. The lower one also keeps zero away from stereo_44100_frames, which
// divides by the rate.
constexpr int kMinRate = 8000, kMaxRate = 192000;
// Sounds are held decoded in memory: longer would be a great deal of it. The
// game's longest music lasts 70 s, and a few bytes of Vorbis can ask for hours.
constexpr int kMaxSeconds = 180;

std::string length_fault() {
    return "lasts longer than the " + std::to_string(kMaxSeconds / 60) + " minutes a sound may last";
}

// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100. The top byte is widened first because 128 or more shifted by 24 does not fit an int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool starts_with(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

std::string channels_fault(int channels) {
    return "has " + std::to_string(channels) + " channels; only mono and stereo are played";
}

std::optional<std::string> check_format(int channels, int rate) {
    if (channels < 1 || channels > 2) return channels_fault(channels);
    if (rate < kMinRate || rate > kMaxRate)
        return "has a sample rate of " + std::to_string(rate) + " Hz; sounds are played from " +
               std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " Hz";
    return std::nullopt;
}

std::string vorbis_fault(int error) {
    switch (error) {
    case OV_EREAD: return "is not valid Ogg Vorbis: its data cannot be read (truncated file?)";
    case OV_ENOTVORBIS: return "is not valid Ogg Vorbis: its headers are not those of a Vorbis stream";
    case OV_EVERSION: return "is Ogg Vorbis of a version that is not played";
    case OV_EBADHEADER: return "is not valid Ogg Vorbis: its headers are corrupt or cut short";
    case OV_HOLE: return "is not valid Ogg Vorbis: its audio data is corrupt or interrupted";
    case OV_EBADLINK: return "is not valid Ogg Vorbis: a link of its stream is corrupt";
    default: return "is not valid Ogg Vorbis: its data is corrupt";
    }
}

// The file in memory as libvorbisfile's input, read straight through: opened
// as seekable, libvorbisfile walks the links of a chained stream first and
// leaks on some broken ones.
// Streamed music is opened as seekable, but only once is_streamable_ogg has
// found it one stream with no links to walk.
struct MemoryStream {
    // A reference, so the bytes must stay alive and in place for as long as a decoder reads from
    // this.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;

    static size_t read(void* to, size_t size, size_t count, void* self) {
        auto* m = static_cast<MemoryStream*>(self);
        if (size == 0) return 0;
        // Whole items only, as fread counts them: with 5 bytes left and a size of 2 it delivers 2
        // items and leaves the last byte unread.
        size_t n = std::min(count, (m->bytes.size() - m->at) / size);
        if (n) std::memcpy(to, m->bytes.data() + m->at, n * size);
        m->at += n * size;
        return n;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        auto* m = static_cast<MemoryStream*>(self);
        const auto size = ogg_int64_t(m->bytes.size());
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->at) : size;
        // Checked before adding, so a huge offset cannot overflow. Any place from 0 to the size is
        // allowed: with 100 bytes, -20 from the end gives 80, while 1 from the end is refused and
        // the position stays.
        if (offset < -base || offset > size - base) return -1;
        m->at = size_t(base + offset);
        return 0;
    }
    static long tell(void* self) { return long(static_cast<MemoryStream*>(self)->at); }
};

// Having no seek function is what makes libvorbisfile treat the data as a plain stream. Neither
// set has a close function, as the bytes belong to the caller.
constexpr ov_callbacks kReadThrough{MemoryStream::read, nullptr, nullptr, nullptr};
constexpr ov_callbacks kSeekable{MemoryStream::read, MemoryStream::seek, nullptr, MemoryStream::tell};

// The finite test comes first because clamp does not deal with NaN; infinities become silence too,
// not full volume.
float clean(float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; }

// Made right after a successful open, so that each later return releases the decoder's memory.
struct VorbisCloser {
    OggVorbis_File* vf;
    ~VorbisCloser() { ov_clear(vf); }
};

// The first `count` packets of an Ogg stream, joined from their pages' segments
// (fewer when the data ends first).
std::vector<std::vector<uint8_t>> first_packets(const std::vector<uint8_t>& b, size_t count) {
    // The last entry is the packet being collected. It outlives the page loop, so a packet that
    // runs on into the next page keeps growing.
    std::vector<std::vector<uint8_t>> packets(1);
    size_t at = 0;
    // A page header is 27 bytes, the last of them the number of segments, followed by one length
    // byte per segment.
    while (packets.size() <= count && at + 27 <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
        size_t segments = b[at + 26];
        size_t data = at + 27 + segments;
        if (data > b.size()) break;
        for (size_t i = 0; i < segments && packets.size() <= count; ++i) {
            size_t len = b[at + 27 + i];
            if (data + len > b.size()) return {};
            packets.back().insert(packets.back().end(), b.begin() + ptrdiff_t(data), b.begin() + ptrdiff_t(data + len));
            data += len;
            // A segment shorter than 255 ends its packet: 600 bytes are stored as 255, 255, 90,
            // and 510 bytes as 255, 255, 0.
            if (len < 255) packets.emplace_back();
        }
        at = data;
    }
    packets.pop_back();  // the one being collected when the loop stopped
    return packets;
}

// A comment header whose lengths run past its packet is refused by name before
// the decoder sees it, rather than as a general fault.
bool vorbis_comments_fit(const std::vector<uint8_t>& bytes) {
    auto packets = first_packets(bytes, 2);
    if (packets.size() < 2) return true;  // too short to decode at all; the decoder reports it
    const std::vector<uint8_t>& c = packets[1];
    size_t at = 7;  // packet type and "vorbis"
    // Reads one length and steps over it. On success `at` is no greater than the packet's size, so
    // the subtractions from c.size() below cannot wrap.
    auto field = [&](uint64_t& len) {
        if (at + 4 > c.size()) return false;
        len = le32(&c[at]);
        at += 4;
        return true;
    };
    uint64_t len = 0, comments = 0;
    if (!field(len) || len > c.size() - at) return false;
    at += size_t(len);
    // Every comment takes at least its own 4-byte length, so with 20 bytes left more than 5 cannot
    // fit. This bounds the loop before it starts.
    if (!field(comments) || comments > (c.size() - at) / 4) return false;
    for (uint64_t i = 0; i < comments; ++i) {
        if (!field(len) || len > c.size() - at) return false;
        at += size_t(len);
    }
    return true;
}

std::optional<std::string> decode_ogg(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    if (!vorbis_comments_fit(bytes)) return "is not valid Ogg Vorbis (its comment header is corrupt)";
    MemoryStream stream{bytes};
    OggVorbis_File vf;
    if (int error = ov_open_callbacks(&stream, &vf, nullptr, 0, kReadThrough); error != 0) return vorbis_fault(error);
    VorbisCloser closer{&vf};

    const vorbis_info* info = ov_info(&vf, -1);
    if (!info) return vorbis_fault(OV_EBADHEADER);
    const int channels = info->channels;
    const long rate = info->rate;
    // Clamped rather than just cast: where long is wider than int, a cast could wrap an absurd
    // rate into the accepted range.
    if (auto fault = check_format(channels, int(std::clamp(rate, long(INT_MIN), long(INT_MAX))))) return fault;
    if (probe_only) return std::nullopt;  // later links of a chain are checked as they are decoded

    // In samples, not frames: stereo at 44100 Hz may reach 44100 * 180 * 2 = 15,876,000.
    const size_t most = size_t(rate) * kMaxSeconds * size_t(channels);
    std::vector<float> raw;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long frames = ov_read_float(&vf, &pcm, 4096, &link);
        if (frames == 0) break;
        // A gap in the data (OV_HOLE) is negative as well, so a damaged file is refused whole
        // instead of being played with a piece missing.
        if (frames < 0) return vorbis_fault(int(frames));
        // A chained stream can change format at any read. This has to be settled before pcm is
        // indexed with the first link's channel count.
        const vorbis_info* now = ov_info(&vf, -1);
        if (!now || now->channels != channels || now->rate != rate)
            return "chains Ogg Vorbis streams of different channels or sample rates";
        // Tested before appending, so the buffer never holds more than the limit, whatever length
        // the file turns out to have.
        if (raw.size() + size_t(frames) * size_t(channels) > most) return length_fault();
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) raw.push_back(clean(pcm[c][f]));
    }
    out.samples = to_stereo_44100(raw, channels, int(rate));
    return std::nullopt;
}

// What to_stereo_44100 makes of `frames` source frames at `rate`, frame by
// frame, so that streamed music comes out as it would decoded whole. `at(i,
// side)` reads source frame i; between source frames is interpolated linearly
// and the last one is held.
uint64_t stereo_44100_frames(uint64_t frames, int rate) {
    if (rate == kSoundRate || frames == 0) return frames;
    // With kSoundRate at 44100, 480 frames at 48000 Hz become 441 and 1000 frames at 22050 Hz
    // become 2000.
    return uint64_t(std::llround(double(frames) * kSoundRate / rate));
}

// Needs at least one source frame, since frames - 1 would wrap at zero; both callers see to that.
template <class At>
void stereo_44100_frame(uint64_t f, uint64_t frames, int rate, At&& at, float* out) {
    if (rate == kSoundRate) {
        out[0] = at(f, 0);
        out[1] = at(f, 1);
        return;
    }
    const double step = double(rate) / kSoundRate;
    // Worked out from f alone, not summed step by step, so no rounding error builds up and a frame
    // comes out the same whether or not those before it were asked for.
    const double pos = double(f) * step;
    const uint64_t i = uint64_t(pos);
    // At 22050 Hz two source frames make four: positions 0, 0.5, 1 and 1.5. The last two land here
    // and repeat source frame 1, as there is no frame 2 to blend with.
    if (i >= frames - 1) {
        out[0] = at(frames - 1, 0);
        out[1] = at(frames - 1, 1);
        return;
    }
    // At 22050 Hz, f = 3 lies at 1.5: i is 1 and t is 0.5, so neighbours of 0.2 and 0.4 give 0.3.
    const float t = float(pos - double(i));
    for (int side = 0; side < 2; ++side) {
        const float a = at(i, side), b = at(i + 1, side);
        out[side] = a + (b - a) * t;
    }
}

enum WavFormat : uint16_t { kPcm = 1, kFloat = 3, kExtensible = 0xFFFE };

// Walks the chunks to find the format and the samples, settles every reason to refuse the file,
// and only then converts. fmt and data point into `bytes`; nothing is copied before the
// conversion.
std::optional<std::string> decode_wav(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    const uint8_t* fmt = nullptr;
    uint32_t fmt_size = 0;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    // Past "RIFF", the size and "WAVE"; decode_sound has matched both tags, so these 12 bytes
    // exist.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = le32(chunk + 4);
        size_t body = at + 8;
        // Written as a subtraction, which cannot wrap because the loop has checked that the
        // chunk's 8-byte head fits.
        if (size > bytes.size() - body) {
            if (std::memcmp(chunk, "data", 4) == 0) return "WAV data chunk runs past the end of the file";
            return "WAV chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                   "\" runs past the end of the file";
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = bytes.data() + body;
            fmt_size = size;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = bytes.data() + body;
            data_size = size;
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte, which its
        // size does not count.
        at = body + size + (size & 1);
    }
    if (!fmt || fmt_size < 16) return "WAV file has no format chunk";
    if (!data) return "WAV file has no data chunk";
    uint16_t format = le16(fmt);
    int channels = le16(fmt + 2);
    // A rate too large for int turns negative here, and check_format then refuses it as too low.
    int rate = int(le32(fmt + 4));
    int block = le16(fmt + 12);
    int bits = le16(fmt + 14);
    if (format == kExtensible) {
        if (fmt_size < 40) return "WAV extensible format chunk is too short";
        format = le16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return "WAV format " + std::to_string(format) + " with " + std::to_string(bits) +
               "-bit samples is not played (PCM 8/16/24/32-bit or float 32/64-bit only)";
    if (auto fault = check_format(channels, rate)) return fault;
    int bytes_per = bits / 8;
    // Also proves that block is not zero, as channels and bytes_per are both at least 1 by now;
    // the next line divides by it.
    if (block != channels * bytes_per) return "WAV block size does not match its channels and sample size";
    if (data_size / size_t(block) > size_t(rate) * kMaxSeconds) return length_fault();
    // Placed after the last check, so a probe refuses the same WAV files as a full decode, without
    // the cost of converting.
    if (probe_only) {
        out.samples.clear();
        return std::nullopt;
    }
    // Leftover bytes and half frames are dropped: 11 bytes of 16-bit stereo hold 5 samples, of
    // which 4 are kept.
    size_t count = data_size / size_t(bytes_per);
    count -= count % size_t(channels);
    std::vector<float> raw(count);
    // One loop per sample format: a few seconds of sound are read at every start.
    auto convert = [&](auto sample) {
        for (size_t i = 0; i < count; ++i) {
            const float s = sample(data + i * size_t(bytes_per));
            raw[i] = std::isfinite(s) ? std::fmax(-1.0f, std::fmin(1.0f, s)) : 0.0f;
        }
    };
    if (flt && bits == 32) {
        convert([](const uint8_t* p) {
            uint32_t u = le32(p);
            float s;
            std::memcpy(&s, &u, 4);
            return s;
        });
    } else if (flt) {
        convert([](const uint8_t* p) {
            // The high half is widened before the shift; shifting a 32-bit value by 32 is
            // undefined.
            uint64_t u = le32(p) | uint64_t(le32(p + 4)) << 32;
            double d;
            std::memcpy(&d, &u, 8);
            return float(d);
        });
    } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about
        // 0.992.
        convert([](const uint8_t* p) { return (int(p[0]) - 128) / 128.0f; });
    } else if (bits == 16) {
        convert([](const uint8_t* p) { return int16_t(le16(p)) / 32768.0f; });
    } else if (bits == 24) {
        convert([](const uint8_t* p) {
            // The three bytes go to the top of the word and are shifted back down, which carries
            // the sign along: FF FF FF becomes -1, not 16777215.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            return v / 8388608.0f;
        });
    } else {
        // Divided as a double, since a float cannot hold all 32 bits; the rounding happens once,
        // at the end.
        convert([](const uint8_t* p) { return float(int32_t(le32(p)) / 2147483648.0); });
    }
    out.samples = to_stereo_44100(raw, channels, rate);
    return std::nullopt;
}

}  // namespace

// Takes interleaved samples of one or two channels; mono goes to both sides. Empty input gives an
// empty result, and stereo_44100_frame is then not called.
std::vector<float> to_stereo_44100(const std::vector<float>& in, int channels, int rate) {
    const uint64_t frames = in.size() / size_t(channels);
    auto at = [&](uint64_t frame, int side) { return in[frame * channels + (channels == 2 ? side : 0)]; };
    std::vector<float> out(stereo_44100_frames(frames, rate) * 2);
    for (uint64_t f = 0; f < out.size() / 2; ++f) stereo_44100_frame(f, frames, rate, at, &out[2 * f]);
    return out;
}

// Carries on from `crc`, so data in several pieces can be fed in turn, starting from 0. The result
// does not depend on where the pieces are cut.
uint32_t ogg_crc(uint32_t crc, std::span<const uint8_t> bytes) {
    // Table k holds a byte's remainder followed by k zero bytes, so eight bytes fold in
    // at once: the music's pages are checked at start-up, a few megabytes of them.
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? r << 1 ^ 0x04c11db7u : r << 1;
            t[0][i] = r;
        }
        // One more zero byte after the remainder in table k - 1: its top byte is pushed out and
        // comes back in through table 0.
        for (size_t k = 1; k < 8; ++k)
            for (uint32_t i = 0; i < 256; ++i) t[k][i] = t[k - 1][i] << 8 ^ t[0][t[k - 1][i] >> 24];
        return t;
    }();
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        crc ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        // The byte with seven others behind it uses table 7, and the last one uses table 0.
        crc = tables[7][crc >> 24] ^ tables[6][(crc >> 16) & 0xff] ^ tables[5][(crc >> 8) & 0xff] ^
              tables[4][crc & 0xff] ^ tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^ tables[0][p[7]];
    }
    // What is left after the groups of eight: a 22-byte piece takes two rounds above and six here.
    for (; n > 0; ++p, --n) crc = crc << 8 ^ tables[0][(crc >> 24 ^ *p) & 0xff];
    return crc;
}

// True if the bytes are exactly one unbroken logical stream: intact pages with one serial number,
// the first flag on page 0 and nowhere else, and the last flag on the page that ends the data.
// Each length is checked before the bytes it covers are read.
bool is_streamable_ogg(const std::vector<uint8_t>& bytes) {
    enum : uint8_t { kFirst = 0x02, kLast = 0x04 };
    size_t at = 0;
    uint32_t serial = 0;
    for (size_t page = 0; at < bytes.size(); ++page) {
        const uint8_t* h = bytes.data() + at;
        if (bytes.size() - at < 27 || std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) return false;
        const size_t segments = h[26];
        if (bytes.size() - at - 27 < segments) return false;
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += h[27 + i];
        if (bytes.size() - at < size) return false;
        if (page == 0) serial = le32(h + 14);
        if (le32(h + 14) != serial || bool(h[5] & kFirst) != (page == 0)) return false;
        // The checksum counts its own field as zeros.
        constexpr uint8_t zeros[4] = {};
        // Covers the whole page in three pieces: the 22 bytes before the checksum, four zeros in
        // its place, and everything after it.
        const uint32_t crc = ogg_crc(ogg_crc(ogg_crc(0, {h, 22}), zeros), {h + 26, size - 26});
        if (crc != le32(h + 22)) return false;
        at += size;
        // Bytes after the last page, such as a second chained stream, make the answer false.
        if (h[5] & kLast) return at == bytes.size();
    }
    // Reached when there are no bytes at all, or when they end without a page flagged as last.
    return false;
}

// Call it with bytes that is_streamable_ogg has accepted. `out` is written on success alone.
std::optional<std::string> open_streamed_sound(std::vector<uint8_t> bytes, StreamedSound& out) {
    if (!vorbis_comments_fit(bytes)) return "is not valid Ogg Vorbis (its comment header is corrupt)";
    StreamedSound s;
    {
        // The inner scope closes the decoder, which reads from `bytes`, before `bytes` is moved
        // away below.
        MemoryStream stream{bytes};
        OggVorbis_File vf;
        if (int error = ov_open_callbacks(&stream, &vf, nullptr, 0, kSeekable); error != 0) return vorbis_fault(error);
        VorbisCloser closer{&vf};
        const vorbis_info* info = ov_info(&vf, -1);
        if (!info || ov_streams(&vf) != 1) return vorbis_fault(OV_EBADHEADER);
        if (auto fault = check_format(info->channels, int(std::clamp(info->rate, long(INT_MIN), long(INT_MAX)))))
            return fault;
        s.source_channels = info->channels;
        s.source_rate = int(info->rate);
        const ogg_int64_t total = ov_pcm_total(&vf, -1);
        // Errors are negative, so this must come before the conversion to unsigned, which would
        // make them look like an enormous length.
        if (total < 0) return vorbis_fault(int(total));
        // The length the last page declares: a few bytes can declare hours.
        if (uint64_t(total) > uint64_t(s.source_rate) * kMaxSeconds) return length_fault();
        s.source_frames = uint64_t(total);
        s.frames = stereo_44100_frames(s.source_frames, s.source_rate);
    }
    s.bytes = std::move(bytes);
    out = std::move(s);
    return std::nullopt;
}

// Decodes on demand into a window that slides along the source. `sound` is declared before `io`
// because `io` refers to its bytes, and vf keeps a pointer to `io`, so a Decoder must not be
// moved; the reader holds it by unique_ptr.
struct SoundStreamReader::Decoder {
    std::shared_ptr<const StreamedSound> sound;
    MemoryStream io;
    OggVorbis_File vf{};
    bool open = false;
    bool ended = false;  // nothing more to decode from where the decoder stands
    int channels = 1;
    std::vector<float> window;  // source frames [start, start + count), interleaved;
    uint64_t start = 0;         // the decoder stands at start + count
    size_t count = 0;
    uint64_t seeks = 0;

    explicit Decoder(std::shared_ptr<const StreamedSound> s) : sound(std::move(s)), io{sound->bytes} {
        channels = std::clamp(sound->source_channels, 1, 2);
        window.resize(block_frames * size_t(channels));
        open = ov_open_callbacks(&io, &vf, nullptr, 0, kSeekable) == 0;
        // If the open fails, every fill is silence and the destructor leaves vf alone.
        ended = !open;
    }
    ~Decoder() {
        if (open) ov_clear(&vf);
    }

    float at(uint64_t i, int side) {
        if (i < start || i >= start + count) fetch(i);
        return window[size_t(i - start) * size_t(channels) + (channels == 2 ? size_t(side) : 0)];
    }

    void fetch(uint64_t i) {
        const uint64_t end = start + count;
        // Going back, or two blocks or more ahead, seeks; anything nearer is decoded through. The
        // first test also keeps i - end from wrapping. A read from frame 0 needs no seek, as a
        // fresh decoder already stands there.
        if (i < end || i - end >= 2 * block_frames) {
            seek(i);
        } else if (count > 0) {
            // When a rate is raised, several output frames fall between the same two source
            // frames. Without the earlier one kept, the next of them would ask for a frame before
            // the window and force a seek back.
            keep_last();  // the frame just read is interpolated from
        }
        while (i >= start + count) {
            // A full window has no room for fill to decode into, so it is first cut down to its
            // last frame. fill always leaves it full, so every round moves on and the loop ends,
            // even past the end of the sound.
            if (count == block_frames) keep_last();
            fill();
        }
    }

    void keep_last() {
        std::copy_n(window.begin() + ptrdiff_t((count - 1) * size_t(channels)), channels, window.begin());
        start += count - 1;
        count = 1;
    }

    void seek(uint64_t i) {
        ++seeks;
        start = i;
        count = 0;
        // Past the end or after a failed seek the window fills with silence; a later seek that
        // succeeds starts decoding again.
        ended = !open || i >= sound->source_frames || ov_pcm_seek(&vf, ogg_int64_t(i)) != 0;
    }

    // Decodes up to a whole window; a fault or the end leaves the rest silent.
    void fill() {
        while (count < block_frames && !ended) {
            float** pcm = nullptr;
            int link = 0;
            const long n = ov_read_float(&vf, &pcm, int(block_frames - count), &link);
            if (n <= 0) {
                ended = true;
                break;
            }
            for (long f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    window[(count + size_t(f)) * size_t(channels) + size_t(c)] = clean(pcm[c][f]);
            count += size_t(n);
        }
        // The padding counts as decoded frames, so `at` finds them in the window and does not
        // fetch again.
        std::fill(window.begin() + ptrdiff_t(count * size_t(channels)), window.end(), 0.0f);
        count = block_frames;
    }
};

SoundStreamReader::SoundStreamReader(std::shared_ptr<const StreamedSound> sound)
    : d_(std::make_unique<Decoder>(std::move(sound))) {}

// Defined here, where Decoder is complete, because unique_ptr needs the full type to delete it.
SoundStreamReader::~SoundStreamReader() = default;

// Frames may be asked for in any order, though going backwards out of the window costs a seek.
// Past the end the output is silence.
void SoundStreamReader::frame(uint64_t f, float out[2]) {
    const StreamedSound& s = *d_->sound;
    if (s.source_frames == 0 || f >= s.frames) {
        out[0] = out[1] = 0.0f;
        return;
    }
    stereo_44100_frame(
        f, s.source_frames, s.source_rate, [this](uint64_t i, int side) { return d_->at(i, side); }, out);
}

uint64_t SoundStreamReader::seeks() const { return d_->seeks; }

std::optional<std::string> decode_sound(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    // Cleared first, so a refused or merely probed file leaves no samples from an earlier sound.
    out = DecodedSound{};
    if (starts_with(bytes, 0, "OggS")) return decode_ogg(bytes, out, probe_only);
    if (starts_with(bytes, 0, "RIFF") && starts_with(bytes, 8, "WAVE")) return decode_wav(bytes, out, probe_only);
    return "is neither Ogg Vorbis nor WAV";
}

}  // namespace tb
