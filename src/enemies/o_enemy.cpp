/*
 * Carries an enemy from hidden creation to removal. on_create enters the first row of the child's
 * state table, and wait_logic later calls appear and then the child's come_in. Each on_step
 * advances the state machine and moves the hitbox after it, unless a hit holds both still. Both
 * kinds of collision become a Blow for take_blow, which ends in to_hurt, or in to_die and a
 * possible item. The timers hold moments of globals().time, not countdowns.
 */
#include "enemies/o_enemy.h"
#include <algorithm>
#include <string>
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "enemies/o_blt_e02.h"
#include "platform/draw.h"
#include "player/o_bullet_p.h"
#include "player/effects.h"
#include "player/o_hitbox_p.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy, "o_bullet_p", "o_hitbox_p")

// The other defaults are the members' own.
void o_enemy::on_create() {
    depth = 6;
    image_speed = 0;
    hb = obj::o_hitbox_e;
    visible = false;
    if (lifted()) y -= lift;
    if (const StateTable* t = state_table()) {
        anim_init(*this, *t);
        anim_enter(*this, t->key(), 0, false, false);
    }
}

void o_enemy::wait_logic() {
    if (!is_come(*this)) return;
    appear();
    come_in();
}

void o_enemy::appear() {
    met = 1;
    visible = true;
    miss = 0;
}

bool o_enemy::frozen() const { return gt(hp, 0) && le(globals().time, delay_time); }

void o_enemy::on_step() {
    if (frozen()) return;  // no logic, no frames, the hitbox stays put
    anim_update(*this);
    // anim_update can run state logic that destroys this enemy, so the hitbox is synced only for
    // one still alive.
    if (!alive()) return;
    sync_pos();
}

bool o_enemy::flash() const {
    const double time = globals().time;
    if (gt(red_time, time)) return true;
    // With the default redhp of 0 the two health tests exclude each other, so an enemy that sets
    // no redhp never blinks here.
    return le(hp, redhp) && gt(hp, 0) && less_time(12, 6);
}

void o_enemy::on_draw() {
    const bool red = flash();
    if (red) shader_set(sh_red);
    draw_me();
    if (red) shader_reset();
}

void o_enemy::sync_pos() { sync_hitbox(*this); }

void o_enemy::draw_me() { draw_self(); }

void o_enemy::on_clean_up() {
    deact_hitbox(*this);
    anim_destroy(*this);
}

// ---- blows ----

double& o_enemy::miss_time_of(int player) {
    if (player < 0 || player >= int(miss_time.size()))
        fatal(world().objects().name(object_index) + ": a blow of player " + std::to_string(player) +
              ", who does not exist");
    return miss_time[player];
}

void o_enemy::on_collision(Instance& other, int target) {
    if (target == obj::o_bullet_p) {
        auto* shot = dynamic_cast<o_bullet_p*>(&other);
        if (!shot) fatal("o_enemy: a player shot without the shot base's record");
        if (take_blow({shot->n, shot->ap, shot->owner, shot->delay, shot->xd})) shot->hit_enemy();
    } else if (target == obj::o_hitbox_p) {
        auto* box = dynamic_cast<Hitbox*>(&other);
        if (!box) fatal("o_enemy: a player hitbox without the hitbox record");
        take_blow({box->n, box->ap, box->owner, box->delay, box->image_xscale});
    }
}

bool o_enemy::take_blow(const Blow& blow) {
    if (miss || wudi == 1) return false;
    // Already dead (a child whose death is a state of its own): a second blow
    // in the same step must not kill and drop again.
    if (le(hp, 0)) return false;
    const double time = globals().time;
    // A hit by player 0 at time 100 sets that entry to 110, so that player's blows up to 109 are
    // ignored and one at 110 counts; the other player's entry is untouched.
    if (gt(miss_time_of(blow.n), time)) return false;
    if (get_hurt(blow.ap)) {
        to_die();  // this instance may be gone now; its fields stay readable
        if (drop) {
            // The hero is looked up by id because it may be gone by now; then nothing drops.
            if (Instance* owner = world().get(blow.owner)) {
                auto* hero = dynamic_cast<Actor*>(owner);
                drop_item(hero ? hero->n : blow.n);
            }
        }
        return true;
    }
    play_sound(snd_enemy_hurt, 2);
    miss_time_of(blow.n) = time + 10;
    red_time = time + 4;
    // A delay of 10 landing at time 100 freezes through 110, or through 105 when strong is 1;
    // frozen includes the end moment itself.
    if (gt(blow.delay, 0) && strong < 2) delay_time = time + (strong ? blow.delay / 2 : blow.delay);
    to_hurt(blow.dir);
    return true;
}

bool o_enemy::get_hurt(double damage) {
    // Clamped so that overkill lands on exactly 0, the value the death test compares with.
    hp = std::max(hp - damage, 0.0);
    return eq(hp, 0);
}

void o_enemy::to_die() { pop(); }

void o_enemy::pop(double dy) {
    play_sound(snd_boom, 2);
    create<o_eft01>(x, y + dy)->init(image_xscale);
    world().destroy(*this);
}

void o_enemy::blow_up() {
    if (in_view(*this)) {
        play_sound(snd_boom, 2);
        create<o_blt_e02>(x, y - 14);
    }
    world().destroy(*this);
}

int drop_item_for(double killer_hp, double r) {
    struct Odds {
        double hp, ammo;
    };
    // The limits are cumulative: at health 4 a roll below 40 gives o_item_hp, 40 up to 60
    // o_item_ammo and the rest o_item_b, so 40, 20 and 40 percent.
    const Odds odds = le(killer_hp, 4) ? Odds{40, 60} : lt(killer_hp, 8) ? Odds{20, 50} : Odds{5, 40};
    if (lt(r, odds.hp)) return obj::o_item_hp;
    if (lt(r, odds.ammo)) return obj::o_item_ammo;
    return obj::o_item_b;
}

void o_enemy::drop_item(int p) {
    // Nothing where the item would start inside a wall.
    if (coll_rect(*this, x - 6, y - 11, x + 5, y, obj::o_wall)) return;
    if (p < 0 || p > 1) fatal(world().objects().name(object_index) + ": an item for player " + std::to_string(p));
    const double r = random(100);
    create(x, y, drop_item_for(globals().hp[p], r));
}

void o_enemy::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("tag", tag)("grav", grav)("met", met)("miss", miss)("wudi", wudi)("strong", strong)("delay_time", delay_time)(
        "miss_time", miss_time)("red_time", red_time)("drop", drop)("hp", hp)("redhp", redhp)("ap", ap)("in", in);
}

}  // namespace tb
