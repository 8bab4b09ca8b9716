// TEMPORARY: stand-ins for what the core scripts and the room data bring, until
// their branches land; then this header goes and the real ones are included.
// Internal linkage only, so nothing here can clash with the real definitions
// at link time (and any translation unit that sees both fails to compile,
// which is the signal to delete this file).
#pragma once
#include <string>

namespace tb {
namespace {

// Room numbers.
constexpr int r_title = 2;

// Core scripts.
[[maybe_unused]] void show_en_text(double, double, const std::string&, int = 0, int = 16777215, double = 1,
                                   double = 1, double = 0) {}
[[maybe_unused]] void show_zh_text(double, double, const std::string&, int = 0, int = 16777215, double = 1,
                                   double = 1, double = 0) {}
[[maybe_unused]] void draw_black(double) {}
[[maybe_unused]] void window_size() {}

}  // namespace
}  // namespace tb
