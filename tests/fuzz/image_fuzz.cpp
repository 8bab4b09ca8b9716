// Feeds arbitrary bytes to the PNG decoder: a fault is a message, and what
// decodes has the size its header gave, within the game's bounds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    tb::DecodedImage probed, decoded;
    auto probe_fault = tb::decode_png(bytes, probed, true);
    auto fault = tb::decode_png(bytes, decoded);
    if ((fault && fault->empty()) || (probe_fault && probe_fault->empty())) std::abort();
    if (probe_fault && !fault) std::abort();  // what decodes must pass the probe
    if (fault) return 0;
    if (decoded.width != probed.width || decoded.height != probed.height) std::abort();
    if (decoded.width < 1 || decoded.width > tb::kMaxImageSide || decoded.height < 1 ||
        1LL * decoded.width * decoded.height > tb::kMaxImagePixels)
        std::abort();
    if (decoded.rgba.size() != size_t(decoded.width) * decoded.height * 4) std::abort();
    return 0;
}
