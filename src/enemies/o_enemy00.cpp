#include "enemies/o_enemy00.h"
#include <algorithm>
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy00)
TB_REGISTER_OBJECT(o_enemy00a)
TB_REGISTER_OBJECT(o_enemy12)
TB_REGISTER_OBJECT(o_enemy12a)

void o_enemy00::on_create() {
    o_enemy::on_create();
    set_mask(*this, spr_mask_enemy, 6, 27);
    walk_spd = 1.7;
}

void o_enemy00::on_user_event(int number) {
    switch (number) {
    case 1:
        anim_add(*this, "wait", {2, {0}});
        anim_add(*this, "walk", {2, {0, 1, 2, 3, 4, 5}, std::vector<int>{6, 12, 18, 24, 30, 36}});
        anim_add(*this, "fall", {3, {5}});
        anim_add(*this, "land", {2, {6}, std::vector<int>{15}, {}, [this](int i) { land_update(i); }});
        anim_switch(*this, "wait");
        break;
    case 2: ground_logic(); break;
    case 3: fall_logic(); break;
    default: break;
    }
}

void o_enemy00::land_update(int) { anim_switch(*this, "walk"); }

void o_enemy00::ground_logic() {
    if (anim == "wait") {
        if (is_come(*this)) {
            met = 1;
            visible = true;
            miss = 0;
            view_dir(*this);
            anim_switch(*this, "walk");
        }
        return;
    }
    if (!on_land(*this)) {
        y += 1;
        anim_switch(*this, "fall");
        return;
    }
    if (anim == "walk") {
        xspd = walk_spd * image_xscale;
        if (move_x(*this)) image_xscale = -image_xscale;
    }
}

void o_enemy00::fall_logic() {
    yspd = std::min(yspd + grav, 6.0);
    if (move_y(*this)) anim_switch(*this, "land");
}

void o_enemy00::draw_me() {
    // Walk frames 0 and 3 are drawn a pixel higher: the walk bobs.
    const double d = eq(image_index, 0) || eq(image_index, 3) ? -1 : 0;
    draw_spr(*this, sprite_index, image_index, x, y + d);
}

void o_enemy00::dump_vars(VarWriter& out) const {
    o_enemy::dump_vars(out);
    out("walk_spd", walk_spd);
}

void o_enemy00a::on_create() {
    o_enemy00::on_create();
    hp = 2;
    walk_spd = 1.6;
}

void o_enemy12::on_create() {
    o_enemy00::on_create();
    hp = 2;
}

void o_enemy12a::on_create() {
    o_enemy12::on_create();
    hp = 3;
    walk_spd = 1.5;
}

}  // namespace tb
