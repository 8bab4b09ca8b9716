/*
 * Turns an instance's scale into a count of tiles and draws them from its position, changing
 * nothing on the instance.
 */
#include "core/tiles.h"
#include "platform/draw.h"

namespace tb {
namespace {
constexpr int tile = 16;
}  // namespace

// Evens first, then odds; the tiles never overlap, so the order does not show.
void draw_alternating(const Instance& self, const AlternatingTiles& t) {
    const double k = t.down ? self.image_yscale : self.image_xscale;
    const double xs = t.mirrored ? self.image_xscale : 1;
    // With k = 3, a goes at offsets 0 and 32 and b at 16; a scale of 0 or less draws nothing.
    for (int first : {0, 1})
        for (int i = first; i < k; i += 2) {
            const double dx = t.down ? 0 : tile * i, dy = t.down ? tile * i : 0;
            draw_sprite_ext(first == 0 ? t.a : t.b, self.image_index, self.x + dx, self.y + dy, xs, 1, 0, 0xFFFFFF,
                            self.image_alpha);
        }
}

void draw_capped(const Instance& self, const CappedRow& r) {
    const double w = self.image_xscale;
    const double x = self.x, y = self.y, f = self.image_index;
    draw_sprite(r.left, f, x, y);
    draw_sprite(r.right, f, x + (w - 1) * tile, y);
    // With w = 5 the ends sit at 0 and 64, mid1 at 16 and 48, mid2 at 32.
    for (int i = 1; i < w - 1; i += 2) draw_sprite(r.mid1, f, x + tile * i, y);
    for (int i = 2; i < w - 1; i += 2) draw_sprite(r.mid2, f, x + tile * i, y);
}

}  // namespace tb
