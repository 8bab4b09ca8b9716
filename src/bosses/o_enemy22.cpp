#include "bosses/o_enemy22.h"
#include <array>
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e48.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy22)

void o_enemy22::on_create() {
    Boss::on_create();
    ap = 2;
    hp = for_players(60, 60);
    lowhp = for_players(30, 20);
    redhp = 15;
    strong = 2;
    drop = 0;
    visible = true;
    set_mask(*this, spr_mask_enemy22, 8, 31);
    ai = -1;
}

bool o_enemy22::low() const { return le(hp, lowhp); }

void o_enemy22::on_user_event(int number) {
    switch (number) {
    case 1: add_states(); break;
    case 2: state_logic(); break;
    default: break;
    }
}

void o_enemy22::add_states() {
    using Times = std::vector<int>;
    const AnimMethods<o_enemy22> m{*this};
    anim_add(*this, "ready", {2, {0}, Times{80}, {}, m(&o_enemy22::ready_update)});
    anim_add(*this, "stand", {2, {0}, std::nullopt, m(&o_enemy22::stand_start), {}});
    anim_add(*this, "shot", {2, {0, 1, 2, 3, 4, 5}, Times{6, 12, 18, 24, 30, 36}, m(&o_enemy22::shot_start),
                             m(&o_enemy22::shot_update)});
    anim_add(*this, "skill", {2, {6, 7}, Times{20, 30}, {}, m(&o_enemy22::skill_update)});
    anim_add(*this, "skilla", {2, {7}, Times{10}, m(&o_enemy22::skilla_start), m(&o_enemy22::skilla_update)});
    anim_add(*this, "runa", {2, {5}, Times{25}, {}, m(&o_enemy22::runa_update)});
    anim_add(*this, "run", {2, {8, 9, 10, 11, 12, 13}, Times{6, 12, 18, 24, 30, 36}, m(&o_enemy22::run_start), {}});
    // Frame 19 twice: the sixth entry ends the fight at step 200, the seventh holds the picture.
    anim_add(*this, "die", {2, {14, 15, 16, 17, 18, 19, 19}, Times{60, 80, 100, 160, 180, 200, 1000},
                            m(&o_enemy22::die_start), m(&o_enemy22::die_update)});
    anim_switch(*this, "ready");
}

void o_enemy22::track_tag() {
    if (check_tag(*this)) face_tag(*this);
}

void o_enemy22::state_logic() {
    if (anim == "stand") {
        track_tag();
        if (--act_time <= 0) anim_switch(*this, attack_of(ai));
    } else if (anim == "shot" || anim == "die") {
        move_x(*this);
    } else if (anim == "skill" || anim == "runa") {
        track_tag();
    } else if (anim == "run") {
        if (move_x(*this)) {
            image_xscale = -image_xscale;
            xspd = -xspd;
        }
        if (--act_time <= 0) {
            deact_hitbox(*this);
            anim_switch(*this, "stand");
        }
    }
    // "ready" and "skilla" run no logic: the boss neither moves nor turns.
}

std::string o_enemy22::attack_of(int turn) {
    struct Turn {
        const char* first;
        const char* second;   // null: no coin
    };
    static constexpr std::array<Turn, turns> cycle{{
        {"shot", nullptr}, {"runa", "shot"}, {"skill", nullptr}, {"runa", nullptr},
        {"skill", "shot"}, {"runa", nullptr}, {"skill", nullptr},
    }};
    if (turn < 0 || turn >= turns) fatal("o_enemy22: no attack for turn " + std::to_string(turn));
    const Turn& t = cycle[turn];
    if (!t.second) return t.first;
    return choose<std::string>({t.first, t.second});
}

// ---- intro and standing ----

void o_enemy22::ready_update(int) {
    miss = 0;
    anim_switch(*this, "stand");
    boss_hook();   // the fight starts
}

void o_enemy22::stand_start() {
    xspd = 0;
    ai = (ai + 1) % turns;
    act_time = low() ? stand_time_low : stand_time;
    if (find_tag(*this)) face_tag(*this);
}

// ---- shot ----

void o_enemy22::shot_start() {
    play_sound(snd_shot, 1);
    create<o_eft13>(x + muzzle_dx * image_xscale, y - muzzle_dy)->init(image_xscale, low() ? shot_spd_low : shot_spd);
}

void o_enemy22::shot_update(int entry) {
    // The recoil: half a pixel a step backwards from frame 1 to frame 5.
    if (entry == 1) xspd = -image_xscale * recoil_spd;
    else if (entry == 5) xspd = 0;
    else if (entry == 0) anim_switch(*this, "stand");
}

// ---- summon ----

void o_enemy22::skill_update(int entry) {
    if (entry != 0) return;
    n = 0;
    anim_switch(*this, "skilla");
}

void o_enemy22::skilla_start() {
    play_sound(snd_shot, 1);
    const double bx = x + bolt_dx * image_xscale + bolt_gap * n * image_xscale;
    create<o_blt_e48>(bx, cam_y() + bolt_top)->init(image_xscale, low() ? bolt_spd_low : bolt_spd, y);
}

void o_enemy22::skilla_update(int) {
    n += 1;
    if (n >= bolts) anim_switch(*this, "stand");
    else skilla_start();   // the next bolt, the state looping on
}

// ---- dash ----

void o_enemy22::runa_update(int) { anim_switch(*this, "run"); }

void o_enemy22::run_start() {
    xspd = image_xscale * choose<double>({6, 7, 8});
    act_time = dash_time;
    // Harmless itself: it only cancels the heroes' missiles in front of the dash.
    act_hitbox(*this, dash_dx, dash_dy, spr_hitbox_large, 0, 1);
}

// ---- death ----

void o_enemy22::die_start() {
    deact_hitbox(*this);
    xspd = -image_xscale * slide_spd;
    play_sound(snd_boom, 2);
    miss = 1;
    boss_hook();   // the death starts
}

void o_enemy22::die_update(int entry) {
    if (entry == 3) {
        xspd = 0;
    } else if (entry == 6) {
        boss_hook();   // the death is over
        // The state player stops here: the body holds frame 19 until the room
        // is left, and the last entry can never wrap round to a second ending.
        anim_event = 0;
    }
}

// ---- drawing ----

void o_enemy22::draw_me() {
    double d = 0;
    if (eq(image_index, 0)) d = 3;
    else if (eq(image_index, 6) || eq(image_index, 16)) d = -2;
    else if (eq(image_index, 15)) d = -1;
    draw_spr(*this, sprite_index, image_index, x + image_xscale * d, y);
}

void o_enemy22::dump_vars(VarWriter& out) const {
    Boss::dump_vars(out);
    out("lowhp", lowhp)("ai", ai)("act_time", act_time);
}

}  // namespace tb
