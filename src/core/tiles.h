// Rows of 16-pixel tiles that platform looks and hazards draw themselves from:
// one tile for each unit of the instance's scale, the last whole one below it.
#pragma once
#include "platform/instance.h"

namespace tb {

// Two tiles alternating along image_xscale, or down image_yscale.
struct AlternatingTiles {
    int a, b;       // the even and the odd tiles
    bool down;      // down image_yscale, else along image_xscale
    bool mirrored;  // drawn with image_xscale (a look placed facing the other wall)
};
void draw_alternating(const Instance& self, const AlternatingTiles& t);

// A row along image_xscale with an end tile on each side and a middle of two
// alternating tiles (the same one twice for a plain middle).
struct CappedRow {
    int left, right, mid1, mid2;  // the ends, the odd and the even middle tiles
};
void draw_capped(const Instance& self, const CappedRow& r);

}  // namespace tb
