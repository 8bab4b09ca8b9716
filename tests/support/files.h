// Scratch folders and small asset files for tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "support/scratch.h"

namespace tb::test {

// Parent folders are made first, since opening a stream creates only the file itself; an existing
// file is emptied and replaced.
inline void write_file(const std::filesystem::path& p, const void* data, size_t size) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}
// The size is passed along, so zero bytes inside the text are written too, and binary mode leaves
// line ends alone.
inline void write_file(const std::filesystem::path& p, const std::string& text) {
    write_file(p, text.data(), text.size());
}
inline void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    write_file(p, bytes.data(), bytes.size());
}

// The whole file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    // With nothing to read this sets a fail bit on s, but str() still returns an empty string.
    s << in.rdbuf();
    return s.str();
}

// A PNG of w x h pixels; pixel(x, y) gives 0xRRGGBBAA.
inline std::vector<uint8_t> png(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel(x, y);
            // Rows are packed top to bottom, four bytes a pixel: with w = 4, pixel (1, 2) starts
            // at (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Shifting gives the order R, G, B, A on any machine: 0x11223344 becomes 11, 22, 33,
            // 44.
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

}  // namespace tb::test
