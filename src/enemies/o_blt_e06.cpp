/*
 * Falls at a constant speed until hit_wall replaces the bomb with its blasts.
 */
#include "enemies/o_blt_e06.h"
#include "core/common.h"
#include "enemies/o_blt_e02.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e06)

void o_blt_e06::on_create() {
    Parent::on_create();
    speed = fall_spd;
    direction = 270;
    image_speed = frame_rate;
}

void o_blt_e06::hit_wall(double, double) {
    play_sound(snd_boom, 2);
    // Centred on the bomb: at x = 100 they go to 100, 76, 124, 52 and 148.
    for (double dx : burst_dx) create<o_blt_e02>(x + dx, y);
    world().destroy(*this);
}

}  // namespace tb
