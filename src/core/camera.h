// View 0's camera as the game reaches it. The view is always 400 x 240; the
// game uses those constants rather than reading the camera's size.
#pragma once
#include "platform/instance.h"

namespace tb {

inline constexpr double view_w = 400;
inline constexpr double view_h = 240;

void cam_set_pos(double x, double y);  // the view's top-left corner
void cam_y_add(double dy);
double cam_x();
double cam_y();
// Clamps self's x into the view less the margin: 1 at the left limit, -1 at the right, else 0.
int x_in_cam(Instance& self, double margin);

}  // namespace tb
