// What the title and the ending share: their colours, the credit lines and the
// menus' wrap-around.
#pragma once
#include <cstdint>
#include <string>

namespace tb {

inline constexpr uint32_t c_red = 255;
inline constexpr uint32_t c_lime = 65280;
inline constexpr uint32_t c_yellow = 65535;
inline constexpr uint32_t c_cyan = 16776960;
inline constexpr uint32_t c_orange = 4235519;

// The two credit lines, centred on x: the Chinese one in cyan at zh_y, the
// Latin one in yellow at en_y.
inline constexpr const char* credit_zh = "制作：Tenebrix 开发组";
inline constexpr const char* credit_en = "A GAME BY THE TENEBRIX TEAM";
void show_credits(double x, double zh_y, double en_y);

// A cursor moved one row past either end comes round to the other: past `last`
// to 0, below 0 to `last`.
inline int wrap_row(int row, int last) { return row > last ? 0 : row < 0 ? last : row; }

}  // namespace tb
