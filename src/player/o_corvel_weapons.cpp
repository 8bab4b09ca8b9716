// The hero's attack states: the punches and the sub-weapon poses. Their
// starts face the input and set the mask; their updates open the hitbox,
// send the waves and shots at fixed entries and end the state when the
// animation has played through.
#include "player/o_corvel.h"

#include <algorithm>
#include <string>
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "player/o_bullet_p.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

// Punch hitbox, as act_hitbox takes it.
constexpr double punch_ap = 1;
constexpr double punch_delay = 8;
constexpr double punch_reach = 12;   // hitbox and wave, in front of the hero
constexpr double apunch_reach = 10;  // the air punch's hitbox sits closer; its wave does not

}  // namespace

void o_corvel::fire(int object, double dx, double dy) {
    Instance* made = create(x + dx * image_xscale, y + dy, object);
    auto* shot = dynamic_cast<o_bullet_p*>(made);
    if (!shot)
        fatal(world().objects().name(object_index) + " fires " + world().objects().name(object) +
              ", which is no player shot");
    shot->init(id, image_xscale);
}

void o_corvel::punch_start() {
    if (xi != 0) image_xscale = xi;
    mask_index = spr_mask_hero;
}

void o_corvel::spunch_start() {
    if (xi != 0) image_xscale = xi;
    mask_index = spr_mask_hero_low;
}

void o_corvel::punch_hit(double reach, double dy) {
    play_sound(snd_punch, 1);
    act_hitbox(*this, reach, dy, spr_hitbox_hero, punch_ap, punch_delay);
    // The level at the blow: one gained or lost mid-punch counts from the next.
    const double lv = globals().lv[n];
    if (gt(lv, 0)) fire(pblt[std::clamp(int(lv) - 1, 0, 1)], punch_reach, dy);
}

void o_corvel::punch_update(int i) {
    if (i == 1) punch_hit(punch_reach, -20);
    else if (i == 2) deact_hitbox(*this);
}

void o_corvel::spunch_update(int i) {
    if (i == 1) punch_hit(punch_reach, -12);
    else if (i == 2) deact_hitbox(*this);
}

void o_corvel::apunch_update(int i) {
    if (i == 1) punch_hit(apunch_reach, -20);
    else if (i == 2) deact_hitbox(*this);
}

void o_corvel::vice_fire(int object, int sound, double dx, double dy) {
    GameGlobals& g = globals();
    // use_vice entered the pose only with the ammunition for it, and the change
    // action cannot cycle the sub-weapon while a pose runs.
    g.ammo[n] -= g.vice[n] + 1;
    play_sound(sound, 1);
    fire(object, dx, dy);
}

void o_corvel::cast_update(int i) {
    if (i == 2) vice_fire(wpnblt, snd_cast, 5, -18);
}

void o_corvel::scast_update(int i) {
    if (i == 2) vice_fire(wpnblt, snd_cast, 5, -8);
}

void o_corvel::acast_update(int i) {
    if (i == 2) vice_fire(wpnblt, snd_cast, 5, -18);
}

void o_corvel::shot_update(int i) {
    if (i == 1) vice_fire(wblt[1], snd_shot, 16, -22);
}

void o_corvel::sshot_update(int i) {
    if (i == 1) vice_fire(wblt[1], snd_shot, 16, -14);
}

void o_corvel::ashot_update(int i) {
    if (i == 1) vice_fire(wblt[1], snd_shot, 16, -22);
}

}  // namespace tb
