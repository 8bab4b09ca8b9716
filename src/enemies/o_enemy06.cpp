#include "enemies/o_enemy06.h"
#include <algorithm>
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e04.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy06)

const StateTable* o_enemy06::state_table() const {
    using E = o_enemy06;
    // clang-format off
    static const States<E, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &E::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0}, .time = Ticks{2}, .wrap = &E::idle_wrap},
        {.id = S::idle2, .name = "idle2", .event = 2, .image = {1, 2}, .time = Ticks{15, 30}, .wrap = &E::idle2_wrap,
         .then = S::walk},
        {.id = S::walk, .name = "walk", .event = 2, .image = {3, 4, 3}, .time = Ticks{10, 20, 30},
         .logic = &E::walk_logic, .wrap = &E::walk_wrap},
        {.id = S::run, .name = "run", .event = 2, .image = {5, 6, 7}, .time = Ticks{4, 8, 12}, .logic = &E::run_logic},
        {.id = S::asword, .name = "asword", .event = 3, .image = {8, 9, 10, 11, 12}, .time = Ticks{5, 10, 25, 30, 100},
         .logic = &E::asword_logic, .start = &E::asword_start},
        {.id = S::cast, .name = "cast", .event = 2, .image = {13, 14, 15, 14, 15, 14, 15, 14, 13},
         .time = Ticks{10, 16, 22, 28, 34, 40, 46, 51, 57}, .logic = &E::watch_missile, .start = &E::cast_start,
         .update = &E::cast_update, .wrap = &E::cast_wrap, .then = S::walk},
        {.id = S::sword, .name = "sword", .event = 2, .image = {16, 17, 18, 19}, .time = Ticks{5, 10, 15, 25},
         .start = &E::sword_start, .update = &E::sword_update, .wrap = &E::sword_wrap, .then = S::walk},
    };
    // clang-format on
    return &table;
}

void o_enemy06::on_create() {
    Parent::on_create();
    hp = health;
    set_mask(*this, spr_mask_enemy, 6, 23);
    grav = 0.1;
}

// Seen: it goes on sleeping, facing as it was placed.
void o_enemy06::come_in() { anim_switch(*this, S::idle); }

double o_enemy06::tag_dx() const { return std::abs(world().get(tag)->x - x); }

// ---- sleep and waking ----

void o_enemy06::idle_wrap() {
    if (!find_tag(*this)) return;
    if (le(tag_dx(), wake_dx) && le(std::abs(world().get(tag)->y - y), wake_dy)) anim_switch(*this, S::idle2);
}

void o_enemy06::idle2_wrap() { face_nearest(*this); }

void o_enemy06::to_hurt(double) {
    // Only a sleeper wakes; a blow later on does not restart the waking.
    if (anim_is(*this, S::idle)) anim_switch(*this, S::idle2);
}

// ---- walking and the choice at the end of a cycle ----

void o_enemy06::walk_logic() {
    // Ground states keep their height: no gravity, only walls stop it.
    track_tag(*this);
    xspd = image_xscale * walk_spd;
    move_x(*this);
    watch_missile();
}

void o_enemy06::walk_wrap() {
    if (check_tag(*this)) {
        face_tag(*this);
        if (le(tag_dx(), charge_dx)) {
            anim_switch(*this, S::run);
            return;
        }
    }
    anim_switch(*this, S::cast);
}

// ---- the charge and the leaping slash ----

void o_enemy06::run_logic() {
    if (!check_tag(*this)) return;  // stands until a hero is there again
    face_tag(*this);
    xspd = image_xscale * run_spd;
    move_x(*this);
    if (le(tag_dx(), slash_dx)) anim_switch(*this, S::asword);
}

void o_enemy06::asword_start() {
    yspd = leap_yspd;
    xspd = leap_xspd * image_xscale;
}

void o_enemy06::asword_logic() {
    // The leap keeps its facing; its body is the blade (no hitbox).
    move_x(*this);
    yspd = std::min(yspd + grav, max_fall);
    if (!move_y(*this)) return;
    if (check_tag(*this)) {
        face_tag(*this);
        if (le(tag_dx(), recharge_dx)) {
            anim_switch(*this, S::run);
            return;
        }
    }
    anim_switch(*this, S::walk);
}

// ---- casting ----

void o_enemy06::cast_start() { mask_index = spr_mask_enemy06_cast; }

void o_enemy06::cast_update(int entry) {
    if ((entry == 2 || entry == 4 || entry == 6) && in_view(*this, spell_margin))
        create<o_blt_e04>(x + spell_dx * image_xscale, y + spell_dy)->init(image_xscale);
}

void o_enemy06::cast_wrap() { mask_index = spr_mask_enemy; }

// ---- the parry ----

void o_enemy06::watch_missile() {
    if (!anim_is(*this, S::walk, S::cast)) return;
    const Instance* missile = coll_rect(*this, x - parry_dx, y - parry_dy, x + parry_dx, y, obj::o_blt_p01);
    if (!missile) return;
    image_xscale = missile->x > x ? 1 : -1;
    anim_switch(*this, S::sword);
}

void o_enemy06::sword_start() {
    mask_index = spr_mask_enemy;  // a swing that cuts a cast short stands again
    wudi = 1;
}

void o_enemy06::sword_update(int entry) {
    switch (entry) {
    case 1:
        // The blade's freeze (delay 1) is what cancels a missile touching it.
        act_hitbox(*this, 17, -17, spr_hitbox_large, 1, 1);
        break;
    case 3: deact_hitbox(*this); break;
    default: break;
    }
}

void o_enemy06::sword_wrap() {
    wudi = 0;
    face_nearest(*this);
}

// ---- drawing ----

void o_enemy06::draw_me() {
    // The first two leap frames and the last swing frame are drawn 7 px back.
    const int frame = int(image_index);
    const double dx = frame == 8 || frame == 9 || frame == 19 ? -7 : 0;
    draw_spr(*this, sprite_index, image_index, x + image_xscale * dx, y);
}

void o_enemy06::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("walk_spd", walk_spd)("run_spd", run_spd);
}

}  // namespace tb
