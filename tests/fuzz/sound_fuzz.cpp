// Feeds arbitrary bytes to the sound decoder and the music stream: a fault is
// a message, and what decodes is stereo at the game's rate, every sample within -1..1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../fixtures/ogg_pages.h"
#include "platform/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    tb::DecodedSound probed, decoded;
    auto probe_fault = tb::decode_sound(bytes, probed, true);
    auto fault = tb::decode_sound(bytes, decoded);
    if (fault && fault->empty()) std::abort();
    if (!probe_fault && !probed.samples.empty()) std::abort();
    // Music that would be streamed: its checks, a read through and a jump.
    // The pages' checksums are made good first, or almost nothing would pass.
    std::vector<uint8_t> pages = bytes;
    for (size_t at = 0; pages.size() - at >= 27 && pages.size() - at >= 27u + pages[at + 26];) {
        const size_t size = tb::test::ogg_page_size(pages, at);
        if (size > pages.size() - at) break;
        tb::test::ogg_fix_checksum(pages, at);
        at += size;
    }
    if (tb::is_streamable_ogg(pages)) {
        auto stream = std::make_shared<tb::StreamedSound>();
        if (auto stream_fault = tb::open_streamed_sound(pages, *stream); stream_fault && stream_fault->empty())
            std::abort();
        else if (!stream_fault) {
            tb::SoundStreamReader reader(stream);
            const uint64_t n = std::min<uint64_t>(stream->frames, 3 * tb::SoundStreamReader::block_frames);
            for (uint64_t f : {uint64_t(0), stream->frames / 2})
                for (uint64_t i = f; i < f + n && i < stream->frames; ++i) {
                    float out[2];
                    reader.frame(i, out);
                    if (!(out[0] >= -1.0f && out[0] <= 1.0f && out[1] >= -1.0f && out[1] <= 1.0f)) std::abort();
                }
        }
    }
    if (fault) return 0;
    if (probe_fault) std::abort();  // what decodes must pass the probe
    if (decoded.rate != tb::kSoundRate || decoded.channels != 2 || decoded.samples.size() % 2) std::abort();
    for (float s : decoded.samples)
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    return 0;
}
