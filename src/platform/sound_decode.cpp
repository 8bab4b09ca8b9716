#include "platform/sound_decode.h"

#include <climits>
#include <cmath>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tb {
namespace {

constexpr int kMaxRate = 384000;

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
    if (rate < 1 || rate > kMaxRate) return "has an unusable sample rate of " + std::to_string(rate) + " Hz";
    return std::nullopt;
}

std::string vorbis_fault(int error) {
    switch (error) {
    case VORBIS_unexpected_eof: return "Ogg Vorbis data ends early (truncated file?)";
    case VORBIS_outofmem: return "Ogg Vorbis data needs more memory than there is";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
    case VORBIS_invalid_stream_structure_version: return "is not a valid Ogg stream";
    default: return "is not valid Ogg Vorbis (decoder error " + std::to_string(error) + ")";
    }
}

// The first `count` packets of an Ogg stream, joined from their pages' segments
// (fewer when the data ends first).
std::vector<std::vector<uint8_t>> first_packets(const std::vector<uint8_t>& b, size_t count) {
    std::vector<std::vector<uint8_t>> packets(1);
    size_t at = 0;
    while (packets.size() <= count && at + 27 <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
        size_t segments = b[at + 26];
        size_t data = at + 27 + segments;
        if (data > b.size()) break;
        for (size_t i = 0; i < segments && packets.size() <= count; ++i) {
            size_t len = b[at + 27 + i];
            if (data + len > b.size()) return {};
            packets.back().insert(packets.back().end(), b.begin() + ptrdiff_t(data), b.begin() + ptrdiff_t(data + len));
            data += len;
            if (len < 255) packets.emplace_back();
        }
        at = data;
    }
    packets.pop_back();  // the one being collected when the loop stopped
    return packets;
}

// stb_vorbis trusts the lengths in the comment header: a corrupt one makes it
// allocate wildly or write past a short buffer. Checks them against the packet.
bool vorbis_comments_fit(const std::vector<uint8_t>& bytes) {
    auto packets = first_packets(bytes, 2);
    if (packets.size() < 2) return true;  // too short to decode at all; stb_vorbis reports it
    const std::vector<uint8_t>& c = packets[1];
    size_t at = 7;  // packet type and "vorbis"
    auto field = [&](uint64_t& len) {
        if (at + 4 > c.size()) return false;
        len = le32(&c[at]);
        at += 4;
        return true;
    };
    uint64_t len = 0, comments = 0;
    if (!field(len) || len > c.size() - at) return false;
    at += size_t(len);
    if (!field(comments) || comments > (c.size() - at) / 4) return false;
    for (uint64_t i = 0; i < comments; ++i) {
        if (!field(len) || len > c.size() - at) return false;
        at += size_t(len);
    }
    return true;
}

std::optional<std::string> decode_ogg(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    if (bytes.size() > size_t(INT_MAX)) return "is too large";
    if (!vorbis_comments_fit(bytes)) return "is not valid Ogg Vorbis (its comment header is corrupt)";
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!v) return vorbis_fault(error);
    stb_vorbis_info info = stb_vorbis_get_info(v);
    int channels = info.channels, rate = int(info.sample_rate);
    if (auto fault = check_format(channels, rate)) {
        stb_vorbis_close(v);
        return fault;
    }
    std::vector<float> raw;
    if (!probe_only) {
        std::vector<float> chunk(4096 * size_t(channels));
        for (;;) {
            int frames = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(), int(chunk.size()));
            if (frames <= 0) break;
            raw.insert(raw.end(), chunk.begin(), chunk.begin() + ptrdiff_t(frames) * channels);
        }
    }
    stb_vorbis_close(v);
    out.samples = probe_only ? std::vector<float>{} : to_stereo_44100(raw, channels, rate);
    return std::nullopt;
}

enum WavFormat : uint16_t { kPcm = 1, kFloat = 3, kExtensible = 0xFFFE };

std::optional<std::string> decode_wav(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    const uint8_t* fmt = nullptr;
    uint32_t fmt_size = 0;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = le32(chunk + 4);
        size_t body = at + 8;
        if (size > bytes.size() - body) {
            if (std::memcmp(chunk, "data", 4) == 0) return "WAV data chunk runs past the end of the file";
            return "WAV chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" runs past the end of the file";
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = bytes.data() + body;
            fmt_size = size;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = bytes.data() + body;
            data_size = size;
        }
        at = body + size + (size & 1);
    }
    if (!fmt || fmt_size < 16) return "WAV file has no format chunk";
    if (!data) return "WAV file has no data chunk";
    uint16_t format = le16(fmt);
    int channels = le16(fmt + 2);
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
    if (block != channels * bytes_per) return "WAV block size does not match its channels and sample size";
    if (probe_only) {
        out.samples.clear();
        return std::nullopt;
    }
    size_t count = data_size / size_t(bytes_per);
    count -= count % size_t(channels);
    std::vector<float> raw(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * size_t(bytes_per);
        float s = 0;
        if (flt && bits == 32) {
            uint32_t u = le32(p);
            std::memcpy(&s, &u, 4);
        } else if (flt) {
            uint64_t u = le32(p) | uint64_t(le32(p + 4)) << 32;
            double d;
            std::memcpy(&d, &u, 8);
            s = float(d);
        } else if (bits == 8) {
            s = (int(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            s = int16_t(le16(p)) / 32768.0f;
        } else if (bits == 24) {
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            s = v / 8388608.0f;
        } else {
            s = float(int32_t(le32(p)) / 2147483648.0);
        }
        raw[i] = std::isfinite(s) ? std::fmax(-1.0f, std::fmin(1.0f, s)) : 0.0f;
    }
    out.samples = to_stereo_44100(raw, channels, rate);
    return std::nullopt;
}

}  // namespace

std::vector<float> to_stereo_44100(const std::vector<float>& in, int channels, int rate) {
    size_t frames = in.size() / size_t(channels);
    auto at = [&](size_t frame, int side) { return in[frame * channels + (channels == 2 ? side : 0)]; };
    std::vector<float> out;
    if (rate == kSoundRate) {
        out.resize(frames * 2);
        for (size_t f = 0; f < frames; ++f) {
            out[2 * f] = at(f, 0);
            out[2 * f + 1] = at(f, 1);
        }
        return out;
    }
    if (frames == 0) return out;
    size_t out_frames = size_t(std::llround(double(frames) * kSoundRate / rate));
    out.resize(out_frames * 2);
    double step = double(rate) / kSoundRate;
    for (size_t f = 0; f < out_frames; ++f) {
        double pos = f * step;
        size_t i = size_t(pos);
        if (i >= frames - 1) {
            out[2 * f] = at(frames - 1, 0);
            out[2 * f + 1] = at(frames - 1, 1);
            continue;
        }
        float t = float(pos - double(i));
        for (int side = 0; side < 2; ++side) out[2 * f + side] = at(i, side) + (at(i + 1, side) - at(i, side)) * t;
    }
    return out;
}

std::optional<std::string> decode_sound(const std::vector<uint8_t>& bytes, DecodedSound& out, bool probe_only) {
    out = DecodedSound{};
    if (starts_with(bytes, 0, "OggS")) return decode_ogg(bytes, out, probe_only);
    if (starts_with(bytes, 0, "RIFF") && starts_with(bytes, 8, "WAVE")) return decode_wav(bytes, out, probe_only);
    return "is neither Ogg Vorbis nor WAV";
}

}  // namespace tb
