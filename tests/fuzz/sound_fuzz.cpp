// Feeds arbitrary bytes to the sound decoder: a fault is a message, and what
// decodes is stereo at the game's rate, every sample within -1..1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    tb::DecodedSound probed, decoded;
    auto probe_fault = tb::decode_sound(bytes, probed, true);
    auto fault = tb::decode_sound(bytes, decoded);
    if (fault && fault->empty()) std::abort();
    if (!probe_fault && !probed.samples.empty()) std::abort();
    if (fault) return 0;
    if (probe_fault) std::abort();  // what decodes must pass the probe
    if (decoded.rate != tb::kSoundRate || decoded.channels != 2 || decoded.samples.size() % 2) std::abort();
    for (float s : decoded.samples)
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    return 0;
}
