// Numbers as people type them into options and scripts: plain decimal, read
// whole or not at all, the same in every locale. A number too large for its
// type is no number, never a wrapped or clamped one.
#pragma once
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace tb {

// Digits with an optional '-', from lo to hi.
template <class T>
std::optional<T> parse_whole(std::string_view text, T lo = std::numeric_limits<T>::min(),
                             T hi = std::numeric_limits<T>::max()) {
    T v{};
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || at != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// A finite decimal real ("-0.6", "1e3"); "inf", "nan" and magnitudes past a double are none.
inline std::optional<double> parse_real(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (text.empty() || ec != std::errc() || at != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tb
