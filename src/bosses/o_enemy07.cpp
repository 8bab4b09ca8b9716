/*
 * Drives a flying boss through a table of states. It climbs from the floor to min_y, crosses until
 * it is past a side limit, hides, comes back in from a side picked at random and glides into a
 * hover. A dive that reaches max_y and a stagger that runs out both lead back into the climb. The
 * limits are worked out once in on_create, and xspd is carried over from one state to the next.
 */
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
    Parent::on_create();   // already in "ready"
    strong = 1;
    // With a partner this is 24 + 18 = 42, and maxhit goes from 4 to 4 + 3 = 7.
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

const StateTable* o_enemy07::state_table() const {
    // Built once and shared by all instances, so the returned pointer stays valid. Rows with none
    // for their ticks, such as up2 and fly, are left through their logic function, which must
    // therefore reach its limit.
    static const States<o_enemy07, S> table{
        {S::ready, "ready", {0, 0, 0, 0, 0, 0}, Ticks{38, 46, 54, 62, 70, 78}, nullptr, nullptr, &o_enemy07::ready_update},
        {S::up, "up", {6}, Ticks{8}, &o_enemy07::rise_logic, nullptr, &o_enemy07::up_update},
        {S::up2, "up2", {1}, none, &o_enemy07::rise_logic},
        {S::fly, "fly", {1}, none, &o_enemy07::cross_logic, &o_enemy07::fly_start},
        {S::hide, "hide", {0}, Ticks{10}, nullptr, nullptr, &o_enemy07::hide_update},
        {S::fly2, "fly2", {5}, Ticks{25}, &o_enemy07::glide_logic, nullptr, &o_enemy07::fly2_update},
        {S::float_, "float", {5}, Ticks{30}, nullptr, nullptr, &o_enemy07::float_update},
        {S::float2, "float2", {5}, Ticks{20}, nullptr, nullptr, &o_enemy07::float2_update},
        {S::shot, "shot", {2, 3, 4}, Ticks{10, 20, 40}, nullptr, nullptr, &o_enemy07::shot_update},
        {S::rush, "rush", {7}, Ticks{8}, &o_enemy07::dive_logic, &o_enemy07::rush_start, &o_enemy07::rush_update},
        {S::rush2, "rush2", {8}, Ticks{8}, &o_enemy07::dive_logic},
        {S::fly3, "fly3", {6}, Ticks{40}, &o_enemy07::cross_logic, &o_enemy07::fly3_start, &o_enemy07::fly3_update},
        {S::hurt, "hurt", {9}, Ticks{20}, &o_enemy07::slide_logic, &o_enemy07::hurt_start, &o_enemy07::hurt_update},
        die_row<o_enemy07>(S::die, 0),
    };
    return &table;
}

// ---- flight ----

void o_enemy07::rise_logic() {
    // Serves both up and up2, so the ceiling can be reached from either. The height is set to
    // exactly min_y, so the crossing starts level however far the last step went over.
    y -= rise_spd;
    x += xspd;
    if (le(y, min_y)) {
        y = min_y;
        anim_switch(*this, S::fly);
    }
}

void o_enemy07::cross_logic() {
    x += xspd;
    if (le(x, min_x) || ge(x, max_x)) {
        // It cannot be hit while hidden beyond the edge; hide_update lifts this again.
        miss = 1;
        anim_switch(*this, S::hide);
    }
}

void o_enemy07::glide_logic() { x += glide_spd * image_xscale; }

// Ends only when max_y is reached, so rdir has to point downwards. The sideways speed set on
// landing carries through the whole climb, as rise_logic adds it at each step.
void o_enemy07::dive_logic() {
    x += lengthdir_x(rush_spd, rdir);
    y += lengthdir_y(rush_spd, rdir);
    if (ge(y, max_y)) {
        mask_index = spr_mask_enemy07;
        xspd = dive_rise * image_xscale;
        anim_switch(*this, S::up);
    }
}

void o_enemy07::slide_logic() {
    xspd -= sign(xspd) * slide_drag;
    x += xspd;
}

// ---- intro, crossings and re-entry ----

void o_enemy07::ready_update(int entry) {
    // Entry 0 ends the intro and starts the fight; the other entries each set off one explosion.
    if (entry != 0) {
        play_sound(snd_boom, 2);
        create<o_eft05>(x + image_xscale, y - 30)->image_xscale = image_xscale;
        return;
    }
    miss = 0;
    xspd = intro_rise * image_xscale;
    play_sound(snd_burst, 2);
    anim_switch(*this, S::up);
    boss_report(BossReport::fight_starts);
}

void o_enemy07::up_update(int) { anim_switch(*this, S::up2); }

void o_enemy07::fly_start() { xspd = cross_spd * image_xscale; }

void o_enemy07::hide_update(int) {
    miss = 0;
    // Either side can come up, including the one it just left. The position is set before view_dir
    // so that the facing is worked out from the new side. For other values of turn the height
    // stays as it was.
    x = choose({min_x, max_x});
    view_dir(*this);
    if (turn == 2) y = mid_y;        // the bombing pass comes next
    else if (turn == 3) y = min_y;   // back up after it
    anim_switch(*this, S::fly2);
}

void o_enemy07::fly2_update(int) { anim_switch(*this, S::float_); }

// ---- stagger ----

void o_enemy07::to_hurt(double dir) {
    // Hits below maxhit are only counted and do not break off the current move. Alone, the first
    // three pass and the fourth staggers it; hurt_start then sets the count back to 0.
    hit += 1;
    if (hit < maxhit) return;
    image_xscale = -dir;   // faces the attacker
    anim_switch(*this, S::hurt);
}

void o_enemy07::hurt_start() {
    hit = 0;
    miss = 1;
    // A stagger may cut a dive short, and then the landing code that sets this mask does not run.
    mask_index = spr_mask_enemy07;
    // It slides backwards, away from the side it faces: a dir of 1 gives a facing of -1 and a
    // positive speed.
    xspd = -image_xscale * slide_spd;
}

void o_enemy07::hurt_update(int) {
    // Ends the protection set by hurt_start. What is left of the slide's speed goes on into the
    // climb.
    miss = 0;
    anim_switch(*this, S::up);
}

void o_enemy07::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("maxhit", maxhit)("rush_spd", rush_spd)("hit", hit)("min_y", min_y)("max_y", max_y)("mid_y", mid_y)
        ("min_x", min_x)("max_x", max_x)("tx", tx)("rdir", rdir)("turn", turn);
}

}  // namespace tb
