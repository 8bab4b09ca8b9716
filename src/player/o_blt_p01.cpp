/*
 * Accelerates a missile and turns it into a separate explosion shot or a plain effect. Enemy hits
 * and walls both arrive at explode, which passes the owner and direction on to the blast; a
 * freezing hitbox or shot takes the other path in on_collision. Either way the missile destroys
 * itself.
 */
#include "player/o_blt_p01.h"

#include <algorithm>
#include "core/actor.h"
#include "core/common.h"
#include "player/effects.h"
#include "player/hit_record.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_p01, "o_hitbox_e", "o_bullet_e")
TB_REGISTER_OBJECT(o_blt_p03)

void o_blt_p01::on_create() {
    o_bullet_p::on_create();
    speed = 1;
    acc = 0.3;
    image_speed = 0.5;
    delay = 6;
}

void o_blt_p01::on_step() {
    // From 1 to 9 at 0.3 a step takes 27 steps, the last one cut to the limit.
    if (lt(speed, max_spd)) speed = std::min(speed + acc, max_spd);
}

void o_blt_p01::explode() {
    if (!alive()) return;  // struck twice in one step: one explosion
    // The explosion's init ends in fatal when the hero is gone, so the owner is looked up first.
    if (world().get(owner)) create<o_blt_p03>(x, y)->init(owner, xd);
    world().destroy(*this);
}

void o_blt_p01::on_collision(Instance& other, int target) {
    if (target == obj::o_wall) {
        o_bullet_p::on_collision(other, target);
        return;
    }
    // What freezes, freezes the missile too: the enemy hitbox's or shot's delay.
    const Hitbox* box = target == obj::o_hitbox_e ? dynamic_cast<const Hitbox*>(&other) : nullptr;
    const EnemyShotHit* shot = target == obj::o_bullet_e ? dynamic_cast<const EnemyShotHit*>(&other) : nullptr;
    if (!box && !shot) {
        const ObjectTable& t = world().objects();
        fatal(t.name(object_index) + ": " + t.name(other.object_index) + " meets it without a hit record");
    }
    const double freeze = box ? box->delay : shot->delay;
    // What has delay 0 leaves the missile flying, and alive() prevents a second blast when several
    // things touch it in one step.
    if (!gt(freeze, 0) || !alive()) return;
    create<o_eft04>(x, y);  // cancelled: a blast without damage
    world().destroy(*this);
}

void o_blt_p01::dump_vars(VarWriter& out) const {
    o_bullet_p::dump_vars(out);
    out("acc", acc);
}

void o_blt_p03::on_create() {
    Parent::on_create();
    image_speed = 0.7;
    delay = 2;
    play_sound(snd_boom, 2);
}

void o_blt_p03::init(int who, double dir) { take_owner(who, dir); }

void o_blt_p03::on_animation_end() { world().destroy(*this); }

}  // namespace tb
