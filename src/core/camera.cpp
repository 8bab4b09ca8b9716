/*
 * Reads and moves the view's corner through the platform's camera calls, and keeps instances
 * inside the view.
 */
#include "core/camera.h"
#include "platform/builtins.h"

namespace tb {

void cam_set_pos(double x, double y) { camera_set_view_pos(x, y); }

void cam_y_add(double dy) { camera_set_view_pos(cam_x(), cam_y() + dy); }

double cam_x() { return camera_get_view_x(); }

double cam_y() { return camera_get_view_y(); }

int x_in_cam(Instance& self, double margin) {
    const double cx = cam_x();
    // With the camera at 100 and a margin of 20, x is held between 120 and 480.
    const double lo = cx + margin, hi = cx + view_w - margin;
    self.x = clamp(self.x, lo, hi);
    if (eq(self.x, lo)) return 1;
    if (eq(self.x, hi)) return -1;
    return 0;
}

}  // namespace tb
