// Music streamed from its Ogg file must sound, and keep time, exactly as the
// same file decoded whole: frame for frame, across blocks, after jumps, mixed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixtures/ogg_pages.h"
#include "platform/assets.h"
#include "platform/assets_load.h"
#include "platform/audio.h"
#include "platform/sound_decode.h"

namespace tb {
namespace {

std::vector<uint8_t> game_sound(const char* name) {
    std::ifstream in(std::string(TENEBRIX_SOURCE_DIR "/data/sounds/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shortest track, 38.8 s of mono at 44100 Hz.
const std::vector<uint8_t>& boss_music() {
    static const std::vector<uint8_t> bytes = game_sound("bgm_boss.ogg");
    return bytes;
}

std::vector<float> decoded_whole(const std::vector<uint8_t>& bytes) {
    DecodedSound d;
    auto err = decode_sound(bytes, d);
    EXPECT_FALSE(err) << *err;
    return d.samples;
}

std::shared_ptr<const StreamedSound> streamed(std::vector<uint8_t> bytes) {
    EXPECT_TRUE(is_streamable_ogg(bytes));
    auto s = std::make_shared<StreamedSound>();
    auto err = open_streamed_sound(std::move(bytes), *s);
    EXPECT_FALSE(err) << *err;
    return s;
}

// The first frame of [from, from + n) where the reader and the whole decode
// differ in any bit, or -1.
int64_t first_difference(SoundStreamReader& r, const std::vector<float>& whole, uint64_t from, uint64_t n) {
    for (uint64_t f = from; f < from + n && f < whole.size() / 2; ++f) {
        float got[2];
        r.frame(f, got);
        if (std::memcmp(got, &whole[2 * f], sizeof got) != 0) return int64_t(f);
    }
    return -1;
}

struct RateCase {
    const char* what;
    uint32_t rate;
};
// The rate is relabelled, the audio data kept: at other rates every frame is interpolated.
// clang-format off
const RateCase kRates[] = {
    {"its own 44100 Hz", 44100},
    {"22050 Hz, made twice as many frames", 22050},
    {"48000 Hz, made fewer frames", 48000},
};
// clang-format on

std::vector<uint8_t> boss_at(uint32_t rate) {
    return rate == 44100 ? boss_music() : test::ogg_at_rate(boss_music(), rate);
}

TEST(StreamedMusic, ReadStraightThroughIsTheWholeDecode) {
    for (const RateCase& c : kRates) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = boss_at(c.rate);
        const std::vector<float> whole = decoded_whole(bytes);
        auto s = streamed(bytes);
        EXPECT_EQ(s->source_rate, int(c.rate));
        EXPECT_EQ(s->source_channels, 1);
        ASSERT_EQ(s->frames * 2, whole.size());
        SoundStreamReader r(s);
        EXPECT_EQ(first_difference(r, whole, 0, s->frames), -1);
        EXPECT_EQ(r.seeks(), 0u) << "played through, it never seeks";
        float after[2] = {1, 1};
        r.frame(s->frames, after);
        EXPECT_EQ(after[0], 0.0f);
    }
}

TEST(StreamedMusic, JumpsLandOnTheSameFrames) {
    constexpr uint64_t block = SoundStreamReader::block_frames;
    struct Jump {
        double at;  // a fraction of the track, or frames when above 1
        bool seeks;
    };
    // clang-format off
    const Jump jumps[] = {
        {0.5, true},                  // far ahead
        {166698, true},               // back to the loop start, 3.78 s at 44100 Hz
        {166698 + 300 + 40, false},   // a little ahead: decoded on, no seek
        {166698 + 3 * block, true},
        {block - 3, true},            // across the first block's end
        {0.9999, true},               // the last frames
        {0, true},
    };
    // clang-format on
    for (const RateCase& c : kRates) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = boss_at(c.rate);
        const std::vector<float> whole = decoded_whole(bytes);
        auto s = streamed(bytes);
        SoundStreamReader r(s);
        ASSERT_EQ(first_difference(r, whole, 0, 300), -1);
        for (const Jump& j : jumps) {
            const uint64_t f = j.at > 1 ? uint64_t(j.at) : uint64_t(j.at * double(s->frames));
            SCOPED_TRACE(f);
            const uint64_t before = r.seeks();
            // Source and output frames part at other rates: a seek is wanted
            // where the source frame read falls, which the table gives at 44100 Hz.
            EXPECT_EQ(first_difference(r, whole, f, 300), -1);
            if (c.rate == 44100) {
                EXPECT_EQ(r.seeks() > before, j.seeks);
            }
        }
    }
}

TEST(StreamedMusic, MixedAndTimedAsDecodedWhole) {
    const std::vector<uint8_t> bytes = boss_at(22050);
    SoundAsset whole, stream;
    whole.number = stream.number = 3;
    whole.samples = decoded_whole(bytes);
    stream.stream = streamed(bytes);
    ASSERT_EQ(whole.frames(), stream.frames());
    EXPECT_DOUBLE_EQ(whole.length_seconds(), stream.length_seconds());

    // The same calls on both; every output sample alike, bit for bit.
    std::vector<float> out[2];
    double positions[2][3];
    const SoundAsset* sounds[] = {&whole, &stream};
    for (int k = 0; k < 2; ++k) {
        Mixer m;
        int h = m.play(*sounds[k], 0, true);
        std::vector<float> buf(2 * 4000);
        auto mix = [&] {
            m.mix(buf.data(), 4000);
            out[k].insert(out[k].end(), buf.begin(), buf.end());
        };
        m.gain(h, 0.25, 50);
        mix();
        m.set_track_position(h, 3.78);  // a loop start: between two frames
        mix();
        positions[k][0] = m.get_track_position(h);
        m.gain(h, 1, 30);
        m.set_track_position(h, stream.length_seconds() - 0.05);  // wraps within the buffer
        mix();
        mix();
        positions[k][1] = m.get_track_position(h);
        // Headless steps keep the same time.
        m.set_track_position(h, 10.0 / 3);
        for (int i = 0; i < 90; ++i) m.advance_step();
        positions[k][2] = m.get_track_position(h);
        mix();
    }
    ASSERT_EQ(out[0].size(), out[1].size());
    size_t differ = 0;
    while (differ < out[0].size() && std::memcmp(&out[0][differ], &out[1][differ], sizeof(float)) == 0) ++differ;
    EXPECT_EQ(differ, out[0].size()) << "first different sample";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(positions[0][i], positions[1][i]) << i;
    EXPECT_LT(positions[1][1], 1.0) << "wrapped";
}

TEST(StreamedMusic, OnlyAPlainWholeStreamIsStreamed) {
    const std::vector<uint8_t>& plain = boss_music();
    auto edited = [&](auto edit) {
        std::vector<uint8_t> b = plain;
        edit(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool streamable;
    };
    // clang-format off
    const Case cases[] = {
        {"the game's track", plain, true},
        {"cut short", edited([](auto& b) { b.resize(b.size() - 100); }), false},
        {"cut at a page's end", edited([](auto& b) { b.resize(test::ogg_page_size(b, 0)); }), false},
        {"a byte of its audio changed", edited([](auto& b) { b[b.size() / 2] ^= 0x10; }), false},
        {"something after its last page", edited([](auto& b) { b.push_back(0); }), false},
        {"a second stream chained on", edited([](auto& b) {
             std::vector<uint8_t> other = b;
             for (size_t at = 0; at < other.size(); at += test::ogg_page_size(other, at)) {
                 other[at + 14] ^= 1;   // its own serial number
                 test::ogg_fix_checksum(other, at);
             }
             b.insert(b.end(), other.begin(), other.end());
         }), false},
        {"a page from another stream inside", edited([](auto& b) {
             const size_t second = test::ogg_page_size(b, 0);
             b[second + 14] ^= 1;
             test::ogg_fix_checksum(b, second);
         }), false},
        {"WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"empty", {}, false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(is_streamable_ogg(c.bytes), c.streamable) << c.what;

    // What is not streamed is decoded whole, which names its fault or plays it.
    DecodedSound d;
    EXPECT_FALSE(decode_sound(cases[1].bytes, d));
    auto err = decode_sound(cases[3].bytes, d);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("is not valid Ogg Vorbis"), std::string::npos) << *err;
}

TEST(StreamedMusic, HeadersAndDeclaredLengthAreCheckedAtLoad) {
    // The last page's granule position is the length in source frames.
    auto declaring = [](uint64_t frames) {
        std::vector<uint8_t> b = boss_music();
        size_t last = 0;
        for (size_t at = 0; at < b.size(); at += test::ogg_page_size(b, at)) last = at;
        for (int i = 0; i < 8; ++i) b[last + 6 + size_t(i)] = uint8_t(frames >> (8 * i));
        test::ogg_fix_checksum(b, last);
        return b;
    };
    auto channels = [](uint8_t n) {
        std::vector<uint8_t> b = boss_music();
        b[28 + 11] = n;  // the identification header follows the first page's one-segment table
        test::ogg_fix_checksum(b, 0);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"hours declared by the last page", declaring(44100ull * 3600 * 5), "lasts longer than the 3 minutes"},
        {"just over three minutes declared", declaring(44100ull * 180 + 1), "lasts longer than the 3 minutes"},
        {"three channels", channels(3), "has 3 channels"},
        {"no channels", channels(0), "is not valid Ogg Vorbis"},
        {"100 Hz", test::ogg_at_rate(boss_music(), 100), "sample rate of 100 Hz"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(is_streamable_ogg(c.bytes));
        StreamedSound s;
        auto err = open_streamed_sound(c.bytes, s);
        ASSERT_TRUE(err);
        EXPECT_NE(err->find(c.message), std::string::npos) << *err;
    }
    StreamedSound s;
    EXPECT_FALSE(open_streamed_sound(declaring(44100ull * 180), s)) << "three minutes are played";
}

TEST(StreamedMusic, TheGameStreamsItsMusicAndHoldsItsEffectsDecoded) {
    Assets a;
    auto err = load_assets(TENEBRIX_SOURCE_DIR "/data", a);
    ASSERT_FALSE(err) << err->what();
    size_t held = 0, music = 0;
    for (const SoundAsset& s : a.sounds) {
        if (s.number < 0) continue;
        SCOPED_TRACE(s.name);
        EXPECT_EQ(bool(s.stream), s.music);
        EXPECT_EQ(s.samples.empty(), s.music);
        EXPECT_GT(s.length_seconds(), 0.0);
        held += s.samples.size() * sizeof(float) + (s.stream ? s.stream->bytes.size() : 0);
        music += s.music;
    }
    EXPECT_EQ(music, 7u);
    EXPECT_LT(held, size_t(24) << 20) << "bytes the sounds hold";
}

// Eight bytes at a time must give the bit-by-bit remainder for every length and
// alignment, and carry on across pieces as over the whole.
TEST(OggChecksum, MatchesTheBitwiseRemainder) {
    auto bitwise = [](uint32_t crc, const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            crc ^= uint32_t(p[i]) << 24;
            for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
        }
        return crc;
    };
    std::vector<uint8_t> bytes(300);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    for (size_t from : {size_t(0), size_t(1), size_t(3), size_t(7)})
        for (size_t n = 0; n + from <= bytes.size(); n += n < 40 ? 1 : 37) {
            SCOPED_TRACE(std::to_string(from) + "+" + std::to_string(n));
            EXPECT_EQ(ogg_crc(0, {bytes.data() + from, n}), bitwise(0, bytes.data() + from, n));
            const size_t half = n / 2;
            EXPECT_EQ(ogg_crc(ogg_crc(0, {bytes.data() + from, half}), {bytes.data() + from + half, n - half}),
                      bitwise(0, bytes.data() + from, n));
        }
    EXPECT_EQ(ogg_crc(0xdeadbeef, {bytes.data(), 0}), 0xdeadbeefu);
}

}  // namespace
}  // namespace tb
