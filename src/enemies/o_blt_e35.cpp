/*
 * Each emitter alarm creates one beam, gives it the emitter's image_xscale and rearms itself with
 * wait. The beam steps its frames on alarm 0 and destroys itself on alarm 1. Both look up their
 * variant row in Create, where an unlisted object is fatal.
 */
#include "enemies/o_blt_e35.h"
#include "core/common.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e35)
TB_REGISTER_OBJECT(o_blt_e35_hat)

// clang-format off
const Variants<o_blt_e35::Variant> o_blt_e35::variants{
    {obj::o_blt_e35, {48}},
    {obj::o_blt_e36, {32}},
};
// clang-format on

void o_blt_e35::on_create() {
    Parent::on_create();
    row_ = &variants.of(*this);
    // clean_stage destroys only shots with normal set, so beams stay.
    normal = 0;
    is = 1;
    alarm[0] = frame_steps;
    alarm[1] = life;
}

void o_blt_e35::on_alarm(int index) {
    if (index == 1) {
        world().destroy(*this);
        return;
    }
    if (index != 0) return;
    alarm[0] = frame_steps;
    image_index += is;
    // From frame 0 the run is 1, 2, 1, 0, 1.
    if (eq(image_index, 0) || eq(image_index, 2)) is = -is;
}

void o_blt_e35::on_draw() {
    // Segments unscaled; the mask stretched by image_xscale is what hurts.
    const double seg = row_->segment;
    // A scale of 2.5 draws three segments; zero or less draws none.
    for (int i = 0; i < image_xscale; ++i) draw_sprite(sprite_index, image_index, x + seg * i, y);
}

void o_blt_e35::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("is", is);
}

// clang-format off
const Variants<o_blt_e35_hat::Variant> o_blt_e35_hat::variants{
    {obj::o_blt_e35_hat, {obj::o_blt_e35}},
    {obj::o_blt_e36_hat, {obj::o_blt_e36}},
};
// clang-format on

void o_blt_e35_hat::on_create() {
    Parent::on_create();
    wait = default_wait;
    oblt = variants.of(*this).oblt;
}

// Room creation code reaches Emitter's one-argument init instead, which leaves wait unchanged.
void o_blt_e35_hat::init(int delay, int wait_) {
    alarm[0] = delay;
    wait = wait_;
}

void o_blt_e35_hat::on_alarm(int index) {
    if (index != 0) return;
    Instance* beam = create(x, y, oblt);
    beam->image_xscale = image_xscale;
    alarm[0] = wait;
}

void o_blt_e35_hat::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("wait", wait)("oblt", oblt);
}

}  // namespace tb
