// The hero's attack states: the punches and the sub-weapon poses. Their
// starts face the input and set the mask; the hits, waves and shots they make
// on their entries come with the weapons, so for now each update only ends
// its state when the animation has played through.
#include "player/o_corvel.h"

#include "core/animation.h"
#include "tb/asset_ids.h"

namespace tb {

void o_corvel::punch_start() {
    if (xi != 0) image_xscale = xi;
    mask_index = spr_mask_hero;
}

void o_corvel::spunch_start() {
    if (xi != 0) image_xscale = xi;
    mask_index = spr_mask_hero_low;
}

void o_corvel::punch_update(int i) {
    if (i == 0) anim_switch(*this, "stand");
}

void o_corvel::spunch_update(int i) {
    if (i == 0) anim_switch(*this, "squat");
}

void o_corvel::apunch_update(int i) {
    if (i == 0) air_attack_end();
}

void o_corvel::cast_update(int i) {
    if (i == 0) anim_switch(*this, "stand");
}

void o_corvel::scast_update(int i) {
    if (i == 0) anim_switch(*this, "squat");
}

void o_corvel::acast_update(int i) {
    if (i == 0) air_attack_end();
}

void o_corvel::shot_update(int i) {
    if (i == 0) anim_switch(*this, "stand");
}

void o_corvel::sshot_update(int i) {
    if (i == 0) anim_switch(*this, "squat");
}

void o_corvel::ashot_update(int i) {
    if (i == 0) air_attack_end();
}

}  // namespace tb
