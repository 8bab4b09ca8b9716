#include "platform/blend.h"

#include <cstddef>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TB_BLEND_X86 1
#endif

namespace tb {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + ((x + 1) >> 8)) >> 8; }

// Each channel, alpha too: s * a / 255 + d * (255 - a) / 255. An opaque pixel's
// alpha comes out as a + d * (255 - a) / 255; a clear one leaves the pixel as it is.
inline uint32_t blend_one(uint32_t s, uint32_t d, uint32_t a) {
    if ((s >> 24) == 0) return d;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (div255((s >> shift & 255) * a) + div255((d >> shift & 255) * (255 - a))) << shift;
    return out;
}

void blend_row(uint32_t* d, const uint32_t* s, int w, uint32_t a) {
    for (int x = 0; x < w; ++x) d[x] = blend_one(s[x], d[x], a);
}

// Each colour channel s * a / 256 + d * (255 - a) / 256, both rounded down; the alpha
// 255 * a / 256 + d * (255 - a) / 256.
inline uint32_t over_one(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t f = shift == 24 ? 255 : a;
        out |= (((s >> shift & 255) * f >> 8) + ((d >> shift & 255) * (255 - a) >> 8)) << shift;
    }
    return out;
}

void over_row(uint32_t* d, const uint32_t* s, int w) {
    for (int x = 0; x < w; ++x) d[x] = over_one(s[x], d[x]);
}

#ifdef TB_BLEND_X86
// The first `left` of eight lanes.
__attribute__((target("avx2"))) inline __m256i tail_lanes(int left) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

__attribute__((target("avx2"))) inline __m256i div255(__m256i v) {
    v = _mm256_add_epi16(v, _mm256_set1_epi16(1));
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// The same, eight pixels at a time in 16-bit lanes: every sum stays below 65536.
__attribute__((target("avx2"))) inline __m256i solid_eight(__m256i sp, __m256i dp, __m256i av, __m256i rest) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = _mm256_add_epi16(div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), av)),
                                        div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), rest)));
    const __m256i hi = _mm256_add_epi16(div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), av)),
                                        div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), rest)));
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(sp, _mm256_set1_epi32(int(0xFF000000u))), zero);
    return _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), dp, clear);
}

__attribute__((target("avx2"))) void blend_row_avx2(uint32_t* d, const uint32_t* s, int w, uint32_t a) {
    const __m256i av = _mm256_set1_epi16(short(a)), rest = _mm256_set1_epi16(short(255 - a));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + x);
        _mm256_storeu_si256(at, solid_eight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)),
                                            _mm256_loadu_si256(at), av, rest));
    }
    if (x == w) return;
    // The last few pixels as a part of eight, the rest neither read nor written.
    const __m256i lanes = tail_lanes(w - x);
    const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), lanes);
    const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), lanes, solid_eight(sp, dp, av, rest));
}

// Two pixels' channels in each half of 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i over_lanes(__m256i sw, __m256i dw) {
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xFF), 0xFF);  // each pixel's alpha in its four lanes
    const __m256i fs = _mm256_or_si256(a, _mm256_set1_epi64x(0x00FF000000000000ll));  // 255 for the alpha itself
    const __m256i fd = _mm256_xor_si256(a, _mm256_set1_epi16(0x00FF));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sw, fs), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(dw, fd), 8));
}

// Eight pixels all clear (most of a sprite's box) keep what is under them; all opaque, they cover it.
__attribute__((target("avx2"))) inline __m256i over_eight(__m256i sp, __m256i dp) {
    const __m256i zero = _mm256_setzero_si256(), alpha_bits = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(sp, alpha_bits);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), full = _mm256_cmpeq_epi32(alpha, alpha_bits);
    if (_mm256_movemask_epi8(clear) == -1) return dp;
    if (_mm256_movemask_epi8(full) == -1) return sp;
    const __m256i mixed =
        _mm256_packus_epi16(over_lanes(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero)),
                            over_lanes(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero)));
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, dp, clear), sp, full);
}

__attribute__((target("avx2"))) void over_row_avx2(uint32_t* d, const uint32_t* s, int w) {
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + x);
        _mm256_storeu_si256(
            at, over_eight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), _mm256_loadu_si256(at)));
    }
    if (x == w) return;
    const __m256i lanes = tail_lanes(w - x);
    const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), lanes);
    const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), lanes, over_eight(sp, dp));
}
#endif

#ifdef TB_BLEND_X86
bool wide_rows() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
// Without AVX2 the plain loops stand in for the wide ones.
constexpr auto blend_row_avx2 = blend_row;
constexpr auto over_row_avx2 = over_row;
bool wide_rows() { return false; }
#endif

}  // namespace

// A white pixel tinted is the tint: SDL takes each channel times the tint over 255
// before the alpha, so the silhouette blends as a picture of the tint's colour would.
void blend_silhouette(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h, uint32_t tint,
                      uint8_t alpha) {
    std::vector<uint32_t> tinted(static_cast<size_t>(w));
    const uint32_t colour = 0xFF000000u | (tint & 0xFFFFFFu);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = src + ptrdiff_t(y) * src_stride;
        for (int x = 0; x < w; ++x) tinted[size_t(x)] = row[x] >> 24 ? colour : 0;
        blend_solid(dst + ptrdiff_t(y) * dst_stride, 0, tinted.data(), 0, w, 1, alpha);
    }
}

void blend_solid(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h, uint8_t alpha) {
    const auto row = wide_rows() ? blend_row_avx2 : blend_row;
    for (int y = 0; y < h; ++y) row(dst + ptrdiff_t(y) * dst_stride, src + ptrdiff_t(y) * src_stride, w, alpha);
}

void blend_over(uint32_t* dst, int dst_stride, const uint32_t* src, int src_stride, int w, int h) {
    const auto row = wide_rows() ? over_row_avx2 : over_row;
    for (int y = 0; y < h; ++y) row(dst + ptrdiff_t(y) * dst_stride, src + ptrdiff_t(y) * src_stride, w);
}

}  // namespace tb
