#pragma once

#include <cstdint>

namespace tb {

// Blends ARGB8888 rows of a picture whose pixels are each opaque or clear over `dst`
// at a constant alpha below 255: the pixels SDL's software renderer makes of the same
// copy with that alpha modulation (its generic blitter, each product over 255
// truncated), in a fraction of its time. Strides are in pixels.
void blend_solid(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h, uint8_t alpha);
// The same for a white silhouette (every pixel white, opaque or clear) tinted by the
// colour modulation `tint` (0xRRGGBB), at any alpha.
void blend_silhouette(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h, uint32_t tint,
                      uint8_t alpha);

// Blends ARGB8888 rows over `dst` by each source pixel's own alpha: the pixels SDL's
// software renderer makes of the same copy without modulation (its blitter for 32-bit
// pixels with alpha: each product shifted down by 8 bits, opaque pixels copied, clear
// ones skipped).
void blend_over(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h);

}  // namespace tb
