/*
 * Draws an instance from its own fields, with image_index as the subimage.
 */
#include "platform/draw.h"
#include "platform/instance.h"

namespace tb {
void Instance::draw_self() {
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, uint32_t(image_blend),
                    image_alpha);
}
}  // namespace tb
