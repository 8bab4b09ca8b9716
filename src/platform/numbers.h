// Numbers as the game's logic compares them: two reals within 0.00001 are
// equal, and "less" or "greater" needs a larger difference.
#pragma once
#include <cmath>

namespace tb {

inline constexpr double epsilon = 0.00001;

inline bool eq(double a, double b) { return std::fabs(a - b) <= epsilon; }
inline bool ne(double a, double b) { return !eq(a, b); }
inline bool lt(double a, double b) { return a < b - epsilon; }
inline bool gt(double a, double b) { return a > b + epsilon; }
inline bool le(double a, double b) { return !gt(a, b); }
inline bool ge(double a, double b) { return !lt(a, b); }
inline bool is_zero(double a) { return eq(a, 0.0); }
// A real used as a truth value: true when above one half.
inline bool truthy(double a) { return a > 0.5; }

// Below lo gives lo, else above hi gives hi; so with lo > hi the result is lo
// for values under lo and hi for everything else.
inline double clamp(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
inline double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

inline constexpr double pi = 3.14159265358979323846;
inline double degtorad(double d) { return d * pi / 180.0; }
inline double dsin(double deg) { return std::sin(degtorad(deg)); }
inline double dcos(double deg) { return std::cos(degtorad(deg)); }

// Directions in degrees, counter-clockwise, 0 to the right, y pointing down.
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }
inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
inline double point_direction(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / pi;
    return d < 0 ? d + 360.0 : d;
}

}  // namespace tb
