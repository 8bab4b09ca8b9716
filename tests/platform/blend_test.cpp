#include "platform/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tb {
namespace {

constexpr int side = 256;
constexpr uint32_t format = SDL_PIXELFORMAT_ARGB8888;

// A copy of a picture onto a target texture of SDL's software renderer, as the game's
// renderer makes it.
class SoftwareCopy {
public:
    SoftwareCopy() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format);
        sdl_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
        target_ = sdl_ ? SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, side, side) : nullptr;
        picture_ = sdl_ ? SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, side, side) : nullptr;
        if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareCopy() {
        if (picture_) SDL_DestroyTexture(picture_);
        if (target_) SDL_DestroyTexture(target_);
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (frame_) SDL_FreeSurface(frame_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return picture_ && target_; }

    // The first `rows` rows of the source over those of `under`, at an alpha and a tint (0xRRGGBB).
    std::vector<uint32_t> copy(const std::vector<uint32_t>& source, const std::vector<uint32_t>& under, int alpha,
                               uint32_t tint = 0xFFFFFF, int rows = side) {
        std::vector<uint32_t> out(size_t(side) * rows);
        const SDL_Rect area{0, 0, side, rows};
        SDL_UpdateTexture(picture_, &area, source.data(), side * 4);
        SDL_SetTextureAlphaMod(picture_, uint8_t(alpha));
        SDL_SetTextureColorMod(picture_, uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint));
        SDL_SetRenderTarget(sdl_, target_);
        SDL_UpdateTexture(target_, &area, under.data(), side * 4);
        SDL_RenderCopy(sdl_, picture_, &area, &area);
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, &area, format, out.data(), side * 4), 0) << SDL_GetError();
        return out;
    }

private:
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* picture_ = nullptr;
};

// Pixel (x, y): the channel pairs (source, destination) are (x, y), (y, x) and
// ((x + y) % 256, x), the destination's alpha y: every pair, in each channel.
std::vector<uint32_t> under_pixels() {
    std::vector<uint32_t> px(size_t(side) * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) px[y * side + x] = y << 24 | y << 16 | x << 8 | x;
    return px;
}
std::vector<uint32_t> source_pixels(uint32_t alpha) {
    std::vector<uint32_t> px(size_t(side) * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) px[y * side + x] = alpha << 24 | x << 16 | y << 8 | ((x + y) & 255);
    return px;
}

using Blend = std::function<void(uint32_t* dst, const uint32_t* src, int w, int h)>;

// Ours against SDL's, over whole rows and over columns one pixel wide (the plain path);
// the number of pixels that differ, the first few reported.
int mismatches(const std::vector<uint32_t>& source, const std::vector<uint32_t>& under,
               const std::vector<uint32_t>& sdl_made, const Blend& blend, const std::string& what) {
    int bad = 0;
    for (int width : {side, 1}) {
        std::vector<uint32_t> ours = under;
        for (int x = 0; x < side; x += width) blend(ours.data() + x, source.data() + x, width, side);
        for (size_t i = 0; i < ours.size(); ++i)
            if (ours[i] != sdl_made[i] && ++bad <= 5)
                ADD_FAILURE() << what << ", rows of " << width << std::hex << ": source " << source[i] << " over "
                              << under[i] << ": SDL " << sdl_made[i] << ", ours " << ours[i];
    }
    return bad;
}

// Every source channel against every destination channel, and every destination alpha,
// at every alpha modulation below 255, for an opaque and a clear source pixel.
TEST(BlendSolid, GivesSdlsPixelsForEveryChannelDestinationAndAlpha) {
    SoftwareCopy sdl;
    ASSERT_TRUE(sdl.ready()) << SDL_GetError();
    const std::vector<uint32_t> under = under_pixels();
    for (uint32_t source_alpha : {255u, 0u}) {
        const std::vector<uint32_t> source = source_pixels(source_alpha);
        for (int alpha = 0; alpha < 255; ++alpha) {
            const Blend ours = [&](uint32_t* d, const uint32_t* s, int w, int h) {
                blend_solid(d, side, s, side, w, h, uint8_t(alpha));
            };
            ASSERT_EQ(mismatches(source, under, sdl.copy(source, under, alpha), ours, "alpha " + std::to_string(alpha)),
                      0);
        }
    }
}

// Every source channel against every destination channel at every source alpha, and
// every destination alpha.
TEST(BlendOver, GivesSdlsPixelsForEveryChannelDestinationAndAlpha) {
    SoftwareCopy sdl;
    ASSERT_TRUE(sdl.ready()) << SDL_GetError();
    const std::vector<uint32_t> under = under_pixels();
    const Blend ours = [](uint32_t* d, const uint32_t* s, int w, int h) { blend_over(d, side, s, side, w, h); };
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        const std::vector<uint32_t> source = source_pixels(alpha);
        ASSERT_EQ(
            mismatches(source, under, sdl.copy(source, under, 255), ours, "source alpha " + std::to_string(alpha)), 0);
    }
    // Alphas that differ from pixel to pixel: runs of clear, of opaque and of everything between.
    std::vector<uint32_t> mixed = source_pixels(0);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            const uint32_t run = (x / 8 + y) % 4, alpha = run == 0   ? 0
                                                          : run == 1 ? 255
                                                          : run == 2 ? (x * 37 + y * 11) & 255
                                                                     : x % 2 * 255;
            mixed[y * side + x] = (mixed[y * side + x] & 0xFFFFFFu) | alpha << 24;
        }
    EXPECT_EQ(mismatches(mixed, under, sdl.copy(mixed, under, 255), ours, "mixed alphas"), 0);
}

// A white silhouette at every tint of each channel, every alpha, over every destination
// channel and alpha, opaque and clear: one row of destinations a copy, three channels' tints at once.
TEST(BlendSilhouette, GivesSdlsPixelsForEveryTintDestinationAndAlpha) {
    SoftwareCopy sdl;
    ASSERT_TRUE(sdl.ready()) << SDL_GetError();
    std::vector<uint32_t> under(size_t(side) * side), silhouette(under.size());
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            under[y * side + x] = x << 24 | x << 16 | x << 8 | x;
            silhouette[y * side + x] = y % 2 ? 0xFFFFFFFFu : 0x00FFFFFFu;
        }
    int bad = 0;
    for (int alpha = 0; alpha < 256 && bad == 0; ++alpha)
        for (uint32_t tint = 0; tint < 256 && bad == 0; ++tint) {
            const uint32_t rgb = tint << 16 | ((tint + 85) & 255) << 8 | ((tint + 170) & 255);
            const std::vector<uint32_t> made = sdl.copy(silhouette, under, alpha, rgb, 2);
            std::vector<uint32_t> ours(under.begin(), under.begin() + 2 * side);
            blend_silhouette(ours.data(), side, silhouette.data(), side, side, 2, rgb, uint8_t(alpha));
            for (size_t i = 0; i < ours.size(); ++i)
                if (ours[i] != made[i] && ++bad <= 5)
                    ADD_FAILURE() << "alpha " << alpha << std::hex << ", tint " << rgb << ", source " << silhouette[i]
                                  << " over " << under[i] << ": SDL " << made[i] << ", ours " << ours[i];
        }
    EXPECT_EQ(bad, 0);
}

// A row's end and the rows' strides: nothing outside the rows changes.
TEST(BlendSolid, ChangesOnlyTheRowsGiven) {
    const std::vector<uint32_t> under = under_pixels(), source = source_pixels(200);
    for (bool solid : {true, false}) {
        auto blend = [&](uint32_t* d, const uint32_t* s, int dst_stride, int src_stride, int w, int h) {
            if (solid) blend_solid(d, dst_stride, s, src_stride, w, h, 100);
            else blend_over(d, dst_stride, s, src_stride, w, h);
        };
        std::vector<uint32_t> narrow = under;
        blend(narrow.data() + 1, source.data() + 2, side, side, 13, 3);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const size_t at = size_t(y) * side + x;
                if (y >= 3 || x < 1 || x > 13) {
                    EXPECT_EQ(narrow[at], under[at]) << "outside the rows, " << x << "," << y;
                    continue;
                }
                uint32_t one = under[at];
                blend(&one, &source[at + 1], 1, 1, 1, 1);
                EXPECT_EQ(narrow[at], one) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace tb
