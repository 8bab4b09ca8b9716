#include "platform/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace tb {
namespace {

// Every source channel against every destination channel, and every destination
// alpha, at every alpha below 255, against SDL's own copy onto a target texture of
// its software renderer, as the renderer draws: the pictures stay as SDL made them.
TEST(BlendSolid, GivesSdlsPixelsForEveryChannelDestinationAndAlpha) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int side = 256;
    constexpr uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format);
    ASSERT_TRUE(frame);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    ASSERT_TRUE(sdl);
    SDL_Texture* target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, side, side);
    SDL_Texture* picture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STREAMING, side, side);
    ASSERT_TRUE(target && picture);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);

    // Pixel (x, y): each channel pair (source, destination) is (x, y), (y, x) and
    // ((x + y) % 256, x); the destination's alpha is y. A clear source is a second case.
    std::vector<uint32_t> under(size_t(side) * side), opaque(under.size()), clear(under.size());
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            const uint32_t b = (x + y) & 255;
            under[y * side + x] = y << 24 | y << 16 | x << 8 | x;
            opaque[y * side + x] = 0xFF000000u | x << 16 | y << 8 | b;
            clear[y * side + x] = x << 16 | y << 8 | b;
        }
    std::vector<uint32_t> sdl_made(under.size()), ours(under.size());
    int mismatches = 0;
    for (const std::vector<uint32_t>* source : {&opaque, &clear}) {
        SDL_UpdateTexture(picture, nullptr, source->data(), side * 4);
        for (int alpha = 0; alpha < 255 && mismatches < 10; ++alpha) {
            SDL_SetRenderTarget(sdl, target);
            SDL_UpdateTexture(target, nullptr, under.data(), side * 4);
            SDL_SetTextureAlphaMod(picture, uint8_t(alpha));
            const SDL_Rect all{0, 0, side, side};
            SDL_RenderCopy(sdl, picture, nullptr, &all);
            ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, format, sdl_made.data(), side * 4), 0) << SDL_GetError();
            // Whole rows, and columns one pixel wide, which take the plain path.
            for (int width : {side, 1}) {
                ours = under;
                for (int x = 0; x < side; x += width)
                    blend_solid(ours.data() + x, side, source->data() + x, side, width, side, uint8_t(alpha));
                for (size_t i = 0; i < ours.size() && mismatches < 10; ++i)
                    if (ours[i] != sdl_made[i]) {
                        ++mismatches;
                        ADD_FAILURE() << "rows of " << width << ", alpha " << alpha << std::hex << ", source " << (*source)[i]
                                      << " over " << under[i] << ": SDL " << sdl_made[i] << ", ours " << ours[i];
                    }
            }
        }
    }
    // A row's end and the rows' strides: nothing outside the rows changes.
    std::vector<uint32_t> narrow = under;
    blend_solid(narrow.data() + 1, side, opaque.data() + 2, side, 13, 3, 100);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t at = size_t(y) * side + x;
            if (y >= 3 || x < 1 || x > 13) {
                EXPECT_EQ(narrow[at], under[at]) << "outside the rows, " << x << "," << y;
                continue;
            }
            uint32_t one = under[at];
            blend_solid(&one, 1, &opaque[at + 1], 1, 1, 1, 100);
            EXPECT_EQ(narrow[at], one) << x << "," << y;
        }
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(frame);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tb
