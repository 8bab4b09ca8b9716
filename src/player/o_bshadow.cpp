/*
 * Holds one sprite frame in place, lowers its opacity each step and draws it through the shadow
 * shader until it has faded.
 */
#include "player/o_bshadow.h"

#include <cmath>
#include "core/common.h"
#include "platform/draw.h"

namespace tb {

TB_REGISTER_OBJECT(o_bshadow)

void o_bshadow::on_create() {
    depth = 9;
    image_speed = 0;
}

void o_bshadow::on_step() {
    image_alpha -= fade;
    // An afterimage that starts at opacity 1 lasts 34 steps.
    if (le(image_alpha, 0)) world().destroy(*this);
}

o_bshadow::Offset o_bshadow::offset(int frame) {
    switch (frame) {
    case 6:
    case 7:
    case 9:
    case 10: return {0, -1};
    case 17:
    case 21: return {2, 0};
    default: return {};
    }
}

void o_bshadow::on_draw() {
    const Offset d = offset(int(std::floor(image_index)));
    shader_set(sh_shadow);
    // dx follows the facing, so 2 becomes -2 when mirrored; dy does not.
    draw_sprite_ext(sprite_index, std::floor(image_index), x + d.dx * image_xscale, y + d.dy, image_xscale,
                    image_yscale, 0, c_white, image_alpha);
    shader_reset();
}

}  // namespace tb
