#include "player/o_player.h"

#include <algorithm>
#include <cmath>
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "controllers/o_stage.h"
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "player/hit_record.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

// The other instance's part of the hit record; a striker without one is a programming error.
template <class Record>
Record& record_of(const Instance& self, Instance& other) {
    auto* r = dynamic_cast<Record*>(&other);
    if (!r) {
        const ObjectTable& t = self.world().objects();
        fatal(t.name(self.object_index) + ": " + t.name(other.object_index) + " strikes without a hit record");
    }
    return *r;
}

// The room's section object: the input lock, and the level bonus of the boss
// rooms, where no one may withdraw. A room without one locks nothing.
bool section_locked() {
    const o_stage* s = stage_ctrl();
    return s && s->lock != 0;
}
double section_lv_add() {
    const o_stage* s = stage_ctrl();
    return s ? s->lv_add : 0;
}

}  // namespace

// The other defaults are the members' own.
void o_player::on_create() {
    image_speed = 0;
    hb = obj::o_hitbox_p;
    if (const StateTable* t = state_table()) anim_init(*this, *t);
}

void o_player::create_shadow() {
    Instance* s = create(x, y, shadow);
    s->image_xscale = image_xscale;
    s->image_index = image_index;
}

void o_player::sync_pos() { sync_hitbox(*this); }

bool o_player::grounded_state() const { return anim_event(*this) == on_ground; }

void o_player::stop() {
    if (grounded_state()) anim_switch(*this, S::stand);
    miss = 0;
    miss_time = 0;
}

bool o_player::in_sub_weapon_pose() const {
    return anim_is(*this, S::shot, S::sshot, S::ashot, S::cast, S::scast, S::acast);
}

void o_player::read_input() {
    const o_input* in = input_ctrl();
    if (!in) return;
    xi = in->right(n) - in->left(n);
    yi = in->down(n) - in->up(n);
    at = in->attack(n);
    jp = in->jump(n);
    jp1 = in->jump1(n);
    rs = in->rush(n);
    wp = in->weapon(n);
    if (!in->change(n) || anim_is(*this, S::leave, S::back)) return;

    GameGlobals& g = globals();
    const bool partner_here = instance_number(obj::o_player) > 1 && is_zero(g.leave[1 - n]);
    if (yi == -1 && partner_here && gt(g.hp[n], 1) && is_zero(section_lv_add())) {
        anim_switch(*this, S::leave);
    } else if (!in_sub_weapon_pose()) {
        play_sound(snd_change, 1);
        g.vice[n] = std::fmod(g.vice[n] + 1, 3);
    }
}

void o_player::on_step() {
    depth = 9 - depth;  // the two heroes trade drawing order every step
    xi = yi = at = jp1 = jp = rs = wp = 0;
    if (!section_locked() && gt(globals().hp[n], 0)) read_input();

    if (gt(y, cam_y() + view_h + fall_margin)) {
        drop_die();
        return;
    }
    anim_update(*this);
    if (!alive()) return;  // the state ended the hero (a withdrawal)
    x_in_cam(*this, side_margin);
    y = std::max(y, cam_y() + top_margin);
    sync_pos();  // where the collision pass that follows will look for it
}

void o_player::on_collision(Instance& other, int target) {
    if (miss != 0 || lt(globals().time, miss_time)) return;
    if (target == obj::o_enemy) {
        const EnemyContact& e = record_of<EnemyContact>(*this, other);
        if (is_zero(e.ap) || e.miss != 0) return;
        image_xscale = gt(other.x, x) ? 1 : -1;
        get_hurt(e.ap);
    } else if (target == obj::o_hitbox_e) {
        const Hitbox& h = record_of<Hitbox>(*this, other);
        if (is_zero(h.ap)) return;
        image_xscale = -h.image_xscale;
        get_hurt(h.ap);
    } else if (target == obj::o_bullet_e) {
        EnemyShotHit& s = record_of<EnemyShotHit>(*this, other);
        if (is_zero(s.ap)) return;
        if (!is_zero(s.xd)) image_xscale = -s.xd;
        get_hurt(s.ap);
        s.hit_enemy();  // also when the blow ended the hero
    }
}

bool o_player::remove_hero() {
    if (!alive()) return false;  // already gone: its end was counted once
    world().destroy(*this);
    if (instance_number(obj::o_player) > 0) return false;
    // A partner still withdrawing counted as present when this one died, so the
    // last hero out, whichever way it left, starts the continue.
    if (o_game* game = game_ctrl()) game->player_die();
    return true;
}

void o_player::on_clean_up() {
    deact_hitbox(*this);
    anim_destroy(*this);
}

void o_player::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("xi", xi)("yi", yi)("at", at)("jp", jp)("jp1", jp1)("rs", rs)("wp", wp);
    out("hang_time", hang_time)("miss", miss)("miss_time", miss_time)("shadow", shadow);
}

TB_REGISTER_OBJECT(o_player, "o_enemy", "o_hitbox_e", "o_bullet_e")

}  // namespace tb
