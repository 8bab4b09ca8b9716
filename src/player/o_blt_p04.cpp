/*
 * Gives both waves one launch, start, and one timed end, alarm 0; at speed 6 they cover about 18
 * and 24 pixels, unless a hit or wall stops the first.
 */
#include "player/o_blt_p04.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_p04)
TB_REGISTER_OBJECT(o_blt_p05)

void PunchWave::start(double freeze, int life) {
    o_bullet_p::on_create();
    delay = freeze;
    speed = wave_spd;
    alarm[0] = life;
}

void PunchWave::on_alarm(int index) {
    if (index == 0) world().destroy(*this);
}

void o_blt_p04::on_create() { start(3, 3); }

void o_blt_p04::hit_enemy() { world().destroy(*this); }

void o_blt_p04::hit_wall(double, double) { world().destroy(*this); }

void o_blt_p05::on_create() { start(4, 4); }

}  // namespace tb
