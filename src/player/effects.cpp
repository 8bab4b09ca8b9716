/*
 * Sets the depth and animation speed of short-lived effects on creation and removes them when they
 * have played. Effect destroys itself in on_animation_end, which the world calls when the frames
 * wrap round. o_eft03 runs on its alarm instead, and o_eft13 fires a shot before it goes.
 */
#include "player/effects.h"

#include "core/common.h"
#include "player/hit_record.h"
#include "tb/asset_ids.h"

namespace tb {

void Effect::on_animation_end() { world().destroy(*this); }

void o_eft00::on_create() {
    depth = 0;  // in front of every actor and shot
    image_speed = 0.4;
}

void o_eft01::on_create() {
    depth = 3;
    image_speed = 0.6;
}

void o_eft03::on_create() {
    depth = 3;
    im = {1, 2, 1, 3};
    // Keeps the world from advancing image_index, so the alarm alone picks the frame.
    image_speed = 0;
    alarm[0] = frame_steps;
    n = 0;
}

void o_eft03::on_alarm(int index) {
    if (index != 0) return;
    // The alarm after the last entry finds n at 4 and destroys the effect, so the last frame also
    // gets its two steps.
    if (n < int(im.size())) {
        image_index = im[n];
        alarm[0] = frame_steps;
        n += 1;
    } else {
        world().destroy(*this);
    }
}

void o_eft03::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("im", im)("n", n);
}

void o_eft04::on_create() {
    depth = 3;
    image_speed = 0.8;
    play_sound(snd_boom, 2);
}

void o_eft05::on_create() {
    depth = 3;
    image_speed = 0.8;
}

void o_eft05::on_draw() {
    if (lt(image_index, smoke_frame)) draw_self();
    else draw_spr(*this, sprite_index, image_index, x - smoke_back * image_xscale, y);
}

void o_eft08::on_create() {
    depth = 0;
    image_speed = 0.6;
}

void o_eft09::on_create() {
    depth = 3;
    image_speed = 0.6;
}

void o_eft13::init(double xscale, double spd_) {
    image_xscale = xscale;
    spd = spd_;
}

void o_eft13::on_create() { depth = 3; }  // keeps its object's animation speed

void o_eft13::on_animation_end() {
    Instance* shot = create(x, y, obj::o_blt_e47);
    auto* aimed = dynamic_cast<AimedShot*>(shot);
    if (!aimed) fatal("o_eft13: its shot o_blt_e47 takes no facing and speed");
    aimed->init(image_xscale, spd);
    world().destroy(*this);
}

void o_eft13::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("spd", spd);
}

void o_eft14::on_create() {
    depth = 3;
    image_speed = 0.5;
}

TB_REGISTER_OBJECT(o_eft00)
TB_REGISTER_OBJECT(o_eft01)
TB_REGISTER_OBJECT(o_eft03)
TB_REGISTER_OBJECT(o_eft04)
TB_REGISTER_OBJECT(o_eft05)
TB_REGISTER_OBJECT(o_eft08)
TB_REGISTER_OBJECT(o_eft09)
TB_REGISTER_OBJECT(o_eft13)
TB_REGISTER_OBJECT(o_eft14)

}  // namespace tb
