#include "bosses/o_enemy07.h"
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/main.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy07)

void o_enemy07::on_create() {
    Boss::on_create();   // already in "ready"
    strong = 1;
    hp = for_players(24, 18);
    maxhit = int(for_players(4, 3));
    redhp = 6;
    mask_index = spr_mask_enemy07;
    rush_spd = 8;
    hit = 0;
    min_y = cam_y() + ceiling;
    // The enemy base has already lifted it a pixel onto the floor it stands on,
    // so the dive ends on that floor.
    max_y = y;
    mid_y = min_y + bomb_drop;
    min_x = cam_x() - turn_margin;
    max_x = cam_x() + view_w + turn_margin;
}

void o_enemy07::on_user_event(int number) {
    switch (number) {
    case 1: add_states(); break;
    case 3: flight(); break;
    default: break;
    }
}

void o_enemy07::add_states() {
    using Times = std::vector<int>;
    const AnimMethods<o_enemy07> m{*this};
    anim_add(*this, "ready", {2, {0, 0, 0, 0, 0, 0}, Times{38, 46, 54, 62, 70, 78}, {}, m(&o_enemy07::ready_update)});
    anim_add(*this, "up", {3, {6}, Times{8}, {}, m(&o_enemy07::up_update)});
    anim_add(*this, "up2", {3, {1}});
    anim_add(*this, "fly", {3, {1}, std::nullopt, m(&o_enemy07::fly_start)});
    anim_add(*this, "hide", {3, {0}, Times{10}, {}, m(&o_enemy07::hide_update)});
    anim_add(*this, "fly2", {3, {5}, Times{25}, {}, m(&o_enemy07::fly2_update)});
    anim_add(*this, "float", {3, {5}, Times{30}, {}, m(&o_enemy07::float_update)});
    anim_add(*this, "float2", {3, {5}, Times{20}, {}, m(&o_enemy07::float2_update)});
    anim_add(*this, "shot", {3, {2, 3, 4}, Times{10, 20, 40}, {}, m(&o_enemy07::shot_update)});
    anim_add(*this, "rush", {3, {7}, Times{8}, m(&o_enemy07::rush_start), m(&o_enemy07::rush_update)});
    anim_add(*this, "rush2", {3, {8}, Times{8}});
    anim_add(*this, "fly3", {3, {6}, Times{40}, m(&o_enemy07::fly3_start), m(&o_enemy07::fly3_update)});
    anim_add(*this, "hurt", {3, {9}, Times{20}, m(&o_enemy07::hurt_start), m(&o_enemy07::hurt_update)});
    anim_add(*this, "die", die_state(3, 0));
    anim_switch(*this, "ready");
}

// ---- flight ----

void o_enemy07::flight() {
    if (anim == "up" || anim == "up2") {
        y -= rise_spd;
        x += xspd;
        if (le(y, min_y)) {
            y = min_y;
            anim_switch(*this, "fly");
        }
    } else if (anim == "fly" || anim == "fly3") {
        x += xspd;
        if (le(x, min_x) || ge(x, max_x)) {
            miss = 1;
            anim_switch(*this, "hide");
        }
    } else if (anim == "fly2") {
        x += glide_spd * image_xscale;
    } else if (anim == "rush" || anim == "rush2") {
        x += lengthdir_x(rush_spd, rdir);
        y += lengthdir_y(rush_spd, rdir);
        if (ge(y, max_y)) {
            mask_index = spr_mask_enemy07;
            xspd = dive_rise * image_xscale;
            anim_switch(*this, "up");
        }
    } else if (anim == "hurt") {
        xspd -= sign(xspd) * slide_drag;
        x += xspd;
    }
}

// ---- intro, crossings and re-entry ----

void o_enemy07::ready_update(int entry) {
    if (entry != 0) {
        play_sound(snd_boom, 2);
        create<o_eft05>(x + image_xscale, y - 30)->image_xscale = image_xscale;
        return;
    }
    miss = 0;
    xspd = intro_rise * image_xscale;
    play_sound(snd_burst, 2);
    anim_switch(*this, "up");
    boss_hook();   // the fight starts
}

void o_enemy07::up_update(int) { anim_switch(*this, "up2"); }

void o_enemy07::fly_start() { xspd = cross_spd * image_xscale; }

void o_enemy07::hide_update(int) {
    miss = 0;
    x = choose({min_x, max_x});
    view_dir(*this);
    if (n == 2) y = mid_y;        // the bombing pass comes next
    else if (n == 3) y = min_y;   // back up after it
    anim_switch(*this, "fly2");
}

void o_enemy07::fly2_update(int) { anim_switch(*this, "float"); }

// ---- stagger ----

void o_enemy07::to_hurt(double dir) {
    hit += 1;
    if (hit < maxhit) return;
    image_xscale = -dir;   // faces the attacker
    anim_switch(*this, "hurt");
}

void o_enemy07::hurt_start() {
    hit = 0;
    miss = 1;
    mask_index = spr_mask_enemy07;
    xspd = -image_xscale * slide_spd;
}

void o_enemy07::hurt_update(int) {
    miss = 0;
    anim_switch(*this, "up");
}

void o_enemy07::dump_vars(VarWriter& out) const {
    Boss::dump_vars(out);
    out("maxhit", maxhit)("rush_spd", rush_spd)("hit", hit)("min_y", min_y)("max_y", max_y)("mid_y", mid_y)
        ("min_x", min_x)("max_x", max_x)("tx", tx)("rdir", rdir);
}

}  // namespace tb
