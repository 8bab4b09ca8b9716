/*
 * Gives the one-way platforms their motion and their looks. A belt acts on each step: it picks out
 * the heroes standing on it and moves them by its spd. Classes that serve several objects look up
 * their row of a variant table by object in on_create, and on_draw then reads it through the
 * stored pointer, so creation has to come before drawing. The column, light and lamp looks need no
 * table: scale or an alarm decides what they show.
 */
#include "stages/platforms.h"
#include <cmath>
#include "core/main.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "player/o_player.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_plat00)
TB_REGISTER_OBJECT(o_plat15)
TB_REGISTER_OBJECT(o_plat08)
TB_REGISTER_OBJECT(o_plat09b)
TB_REGISTER_OBJECT(o_plat05)
TB_REGISTER_OBJECT(o_plat02)
TB_REGISTER_OBJECT(o_plat10)
TB_REGISTER_OBJECT(o_plat11)

namespace {

// A hero in a ground state whose feet are above the belt's top and one of
// whose foot edges is over this belt moves by spd, stopped flush at walls.
void carry_heroes(const Instance& belt, double spd) {
    const int id = belt.id;
    const double top = belt.yprevious;
    // The probes sit 4 px below the feet and test this belt's id alone. With the top at 100, a
    // hero at y 99 is probed at 103; one at y 100 has already been turned away, as the comparison
    // is strict. One foot edge over the belt is enough.
    with_each<o_player>([&](o_player& h) {
        if (!h.grounded_state()) return;
        if (!(h.y < top)) return;
        if (!position_meeting(h.x - h.hw, h.y + 4, id) && !position_meeting(h.x + h.hw, h.y + 4, id)) return;
        move_x(h, spd);
    });
}

// clang-format off
const Variants<AlternatingTiles> alternating{
    {obj::o_plat08b, {spr_plat08b_a, spr_plat08b_b, false, false}},
    {obj::o_plat08c, {spr_plat08c_a, spr_plat08c_b, true, false}},
    {obj::o_plat09b, {spr_plat09b_a, spr_plat09b_b, false, false}},
    {obj::o_plat09d, {spr_plat09d_a, spr_plat09d_b, true, false}},
    {obj::o_plat09f, {spr_plat09f_a, spr_plat09f_b, true, true}},
};
// clang-format on

}  // namespace

// ---- belts ----

void Belt::on_step() {
    if (is_zero(spd)) return;
    carry_heroes(*this, spd);
}

void Belt::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("spd", spd);
}

// clang-format off
const Variants<o_plat00::Variant> o_plat00::variants{
    {obj::o_plat00, {1, -0.5, {spr_plat00_left, spr_plat00_right, spr_plat00_mid1, spr_plat00_mid2}}},
    {obj::o_plat00a, {-1, 0.5, {spr_plat00_left, spr_plat00_right, spr_plat00_mid1, spr_plat00_mid2}}},
    {obj::o_plat01, {1, -0.5, {spr_plat01_left, spr_plat01_right, spr_plat01_mid1, spr_plat01_mid2}}},
    {obj::o_plat01a, {-1, 0.5, {spr_plat01_left, spr_plat01_right, spr_plat01_mid1, spr_plat01_mid2}}},
};
// clang-format on

void o_plat00::on_create() {
    Parent::on_create();
    const Variant& v = variants.of(*this);
    image_speed = v.image_speed;
    spd = v.spd;
    // Points into the static table, so the row outlives the instance.
    look_ = &v.look;
}

void o_plat00::on_draw() { draw_capped(*this, *look_); }

void o_plat15::on_create() {
    Parent::on_create();
    image_speed = 0.5;
    spd = 0.5;
}

// ---- looks ----

void o_plat08::on_create() {
    depth = 1;  // in front of the heroes
    image_speed = 0.5;
    image_alpha = 0.6;
    // find may give no row, as for o_plat08 itself, and on_draw then draws the sprite whole.
    tiles_ = alternating.find(*this);
}

void o_plat08::on_draw() {
    if (tiles_) draw_alternating(*this, *tiles_);
    else draw_self();
}

void o_plat09b::on_create() {
    Parent::on_create();
    // on_draw uses this pointer unchecked, so an object built on this class needs a row in
    // `alternating`.
    tiles_ = &alternating.of(*this);
}

void o_plat09b::on_draw() { draw_alternating(*this, *tiles_); }

void o_plat05::on_create() {
    depth = 0;  // in front of the heroes
    image_speed = 0.5;
}

void o_plat05::on_draw() {
    const double h = image_yscale;
    draw_sprite(spr_plat05_top, image_index, x, y);
    // The scale counts rows: at 4 the top is at y, middles at y + 8 and y + 16, the bottom at y +
    // 24. At 2 there is no middle.
    for (int i = 1; i < h - 1; ++i) draw_sprite(spr_plat05_mid, image_index, x, y + 8 * i);
    draw_sprite(spr_plat05_bottom, image_index, x, y + (h - 1) * 8);
}

void o_plat02::on_create() {
    Parent::on_create();
    image_speed = 0.5;
}

void o_plat10::on_create() {
    Parent::on_create();
    image_speed = 0.6;
}

void o_plat10::on_draw() {
    // Rows are repeated, not stretched: a scale of 3 draws at y, y + 32 and y + 64.
    for (int i = 0; i < image_yscale; ++i)
        draw_sprite_ext(sprite_index, image_index, x, y + 32 * i, image_xscale, 1, 0, 0xFFFFFF, 1);
}

void o_plat11::on_create() {
    Parent::on_create();
    image_speed = 0;
    n = 0;
    // The first listed frame shows after one step; later ones follow every `gap` steps, so the 14
    // entries repeat after 84.
    alarm[0] = 1;
}

void o_plat11::on_alarm(int index) {
    if (index != 0) return;
    image_index = img[n];
    n = (n + 1) % len;
    alarm[0] = gap;
}

void o_plat11::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("n", n);
}

}  // namespace tb
