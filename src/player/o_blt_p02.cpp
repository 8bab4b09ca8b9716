/*
 * Times a shell's flight out and back with alarm 0, then replaces it with fragments of the type
 * held in cblt. The fragments move themselves through xspd and yspd, and their own alarm ends the
 * spread. If the thrower is gone at the burst, the shell vanishes without fragments.
 */
#include "player/o_blt_p02.h"

#include <string>
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_p02)
TB_REGISTER_OBJECT(o_blt_p02b)
TB_REGISTER_OBJECT(o_blt_p02a)

void o_blt_p02::on_create() {
    o_bullet_p::on_create();
    image_speed = 0.5;
    speed = 5;
    step = 0;
    // At speed 5, 12 steps out and 4 back put the burst about 40 pixels ahead of the start.
    alarm[0] = 12;
    cblt = obj::o_blt_p02a;
    delay = 10;
}

void o_blt_p02::on_alarm(int index) {
    if (index != 0) return;
    if (step == 0) {
        step = 1;
        direction += 180;  // back towards the thrower; the facing stays the throw's
        alarm[0] = 4;
        return;
    }
    if (world().get(owner)) {
        // Integer division makes i run from -2 to 2, so the vertical speeds are -4, -2, 0, 2 and
        // 4. The range is symmetric and needs an odd count: 4 would also make five fragments.
        for (int i = -fragments / 2; i <= fragments / 2; ++i) {
            Instance* f = create(x, y, cblt);
            auto* fragment = dynamic_cast<o_blt_p02a*>(f);
            if (!fragment)
                fatal(world().objects().name(object_index) + ": its fragment " + world().objects().name(cblt) +
                      " is no fragment");
            fragment->init(owner, image_xscale, i * 2);
        }
    }
    world().destroy(*this);
}

void o_blt_p02::dump_vars(VarWriter& out) const {
    o_bullet_p::dump_vars(out);
    out("step", step)("cblt", cblt);
}

void o_blt_p02b::on_create() {
    Parent::on_create();
    cblt = obj::o_blt_p02c;
}

void o_blt_p02a::on_create() {
    Parent::on_create();
    image_speed = 0.5;
    alarm[0] = 10;
    xspd = 4;
    delay = 10;
}

void o_blt_p02a::init(int who, double dir, double vertical) {
    take_owner(who, dir);
    image_xscale = dir;
    yspd = vertical;
}

void o_blt_p02a::on_step() {
    x += xspd * image_xscale;
    y += yspd;
}

void o_blt_p02a::on_alarm(int index) {
    if (index != 0) return;
    // By now neighbouring fragments are about 20 pixels apart, and they keep that spacing.
    yspd = 0;
    xspd = 8;
}

void o_blt_p02a::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("xspd", xspd)("yspd", yspd);
}

}  // namespace tb
