/*
 * Decodes a PNG held in memory through libpng's simplified API in two stages: the header is read
 * first, and its width and height are checked before a pixel buffer is sized from them. The result
 * is built in a local image and moved to the caller's only on success, so a failure leaves the
 * output empty. An empty return value means success; a string is the end of a sentence about the
 * image.
 */
#include "platform/image_decode.h"

#include <png.h>

namespace tb {

std::optional<std::string> image_size_fault(long long w, long long h) {
    // For sizes of zero or more, the side checks run first and keep w * h from overflowing. 16384
    // x 256 is exactly 1 << 22 and passes; 16384 x 257 is refused.
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
        return "is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than the game draws (" +
               std::to_string(kMaxImageSide) + " pixels a side and " + std::to_string(kMaxImagePixels) +
               " pixels in all at most)";
    return std::nullopt;
}

std::optional<std::string> decode_png(const std::vector<uint8_t>& bytes, DecodedImage& out, bool probe_only) {
    out = DecodedImage{};
    auto reason = [](const png_image& img) {
        std::string why = img.message;
        return why.empty() ? std::string("its data is corrupt") : why;
    };
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // libpng frees the image itself whenever a call fails.
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        return "is not a readable image: " + reason(img);
    if (auto fault = image_size_fault(img.width, img.height)) {
        // The header read succeeded, so libpng still holds memory that each early return has to
        // free.
        png_image_free(&img);
        return fault;
    }
    if (img.width == 0 || img.height == 0) {
        png_image_free(&img);
        return "is not a readable image: it has no pixels";
    }
    DecodedImage decoded;
    decoded.width = int(img.width);
    decoded.height = int(img.height);
    if (probe_only) {
        png_image_free(&img);
        out = std::move(decoded);
        return std::nullopt;
    }
    img.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, decoded.rgba.data(), 0, nullptr))
        return "cannot be decoded: " + reason(img);
    out = std::move(decoded);
    return std::nullopt;
}

}  // namespace tb
