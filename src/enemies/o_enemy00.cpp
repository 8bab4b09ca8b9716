/*
 * Walks, falls and lands through a state table, with each family member's numbers read from
 * variants. ground_logic serves both walk and land: it watches for lost footing in either, but
 * moves the enemy only in walk. fall_logic takes over until move_y reports a landing, and land
 * then times out into walk.
 */
#include "enemies/o_enemy00.h"
#include <algorithm>
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy00)

// clang-format off
const Variants<o_enemy00::Variant> o_enemy00::variants{
    {obj::o_enemy00, {1, 1.7}},
    {obj::o_enemy00a, {2, 1.6}},
    {obj::o_enemy12, {2, 1.7}},
    {obj::o_enemy12a, {3, 1.5}},
};
// clang-format on

const StateTable* o_enemy00::state_table() const {
    // clang-format off
    static const States<o_enemy00, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy00::wait_logic},
        {.id = S::walk, .name = "walk", .event = 2, .image = {0, 1, 2, 3, 4, 5}, .time = Ticks{6, 12, 18, 24, 30, 36},
         .logic = &o_enemy00::ground_logic},
        {.id = S::fall, .name = "fall", .event = 3, .image = {5}, .logic = &o_enemy00::fall_logic},
        {.id = S::land, .name = "land", .event = 2, .image = {6}, .time = Ticks{15}, .logic = &o_enemy00::ground_logic,
         .then = S::walk},
    };
    // clang-format on
    return &table;
}

void o_enemy00::on_create() {
    Parent::on_create();
    set_mask(*this, spr_mask_enemy, 6, 27);
    const Variant& v = variants.of(*this);
    hp = v.hp;
    walk_spd = v.walk_spd;
}

void o_enemy00::come_in() {
    view_dir(*this);
    anim_switch(*this, S::walk);
}

void o_enemy00::ground_logic() {
    if (!on_land(*this)) {
        y += 1;
        anim_switch(*this, S::fall);
        // Leaving here keeps the walk below from also moving it in the step it loses its footing.
        return;
    }
    if (anim_is(*this, S::walk)) {
        // walk_spd carries no direction; image_xscale supplies it, so flipping the scale turns the
        // picture and reverses the next step's speed together.
        xspd = walk_spd * image_xscale;
        if (move_x(*this)) image_xscale = -image_xscale;
    }
}

void o_enemy00::fall_logic() {
    // At the default grav of 0.2 a fall from rest reaches the cap of 6 after 30 steps.
    yspd = std::min(yspd + grav, 6.0);
    if (move_y(*this)) anim_switch(*this, S::land);
}

void o_enemy00::draw_me() {
    // Walk frames 0 and 3 are drawn a pixel higher: the walk bobs.
    const double d = eq(image_index, 0) || eq(image_index, 3) ? -1 : 0;
    draw_spr(*this, sprite_index, image_index, x, y + d);
}

void o_enemy00::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("walk_spd", walk_spd);
}

}  // namespace tb
