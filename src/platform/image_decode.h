// Decoding of the game's images: PNG of any colour type and depth, delivered
// as 8-bit RGBA rows, top to bottom.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

// The largest image the game draws from: a side in pixels, and pixels in all.
inline constexpr int kMaxImageSide = 16384;
inline constexpr long long kMaxImagePixels = 1LL << 22;

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes a whole file held in memory. With probe_only the header is checked
// and nothing is decoded (rgba stays empty). Images larger than the bounds
// above are refused before anything is decoded. Returns a message on a fault.
std::optional<std::string> decode_png(const std::vector<uint8_t>& bytes, DecodedImage& out, bool probe_only = false);

// Why an image of w x h pixels is too large for the game, if it is.
std::optional<std::string> image_size_fault(long long w, long long h);

}  // namespace tb
