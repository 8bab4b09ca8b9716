/*
 * Swaps its collision mask along with its stance: squat_start sets the low one and squat_logic
 * puts the full one back as it leaves for the shot. The shot state runs through its entries,
 * shot_update firing at one of them, and then leads back to squat.
 */
#include "enemies/o_enemy03.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy03)

// clang-format off
const Variants<o_enemy03::Variant> o_enemy03::variants{
    {obj::o_enemy03, {3, 40}},
    {obj::o_enemy03a, {2, 20}},
};
// clang-format on

const StateTable* o_enemy03::state_table() const {
    // clang-format off
    static const States<o_enemy03, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy03::wait_logic},
        {.id = S::squat, .name = "squat", .event = 2, .image = {0}, .logic = &o_enemy03::squat_logic,
         .start = &o_enemy03::squat_start},
        {.id = S::shot, .name = "shot", .event = 3, .image = {1, 2, 3, 4, 3, 4, 5},
         .time = Ticks{6, 12, 18, 24, 30, 42, 48}, .update = &o_enemy03::shot_update, .then = S::squat},
    };
    // clang-format on
    return &table;
}

void o_enemy03::on_create() {
    Parent::on_create();
    mask_index = spr_mask_enemy;
    const Variant& v = variants.of(*this);
    hp = v.hp;
    squat_tm = v.squat_tm;
}

void o_enemy03::come_in() { anim_switch(*this, S::squat); }

// Low while crouching: shots over its head miss it.
void o_enemy03::squat_start() {
    mask_index = spr_mask_enemy_low;
    face_nearest(*this);
    act_time = squat_tm;
}

void o_enemy03::squat_logic() {
    track_tag(*this);
    if (--act_time <= 0) {
        // Restored before the switch, or the standing enemy would keep the low mask through the
        // shot state.
        mask_index = spr_mask_enemy;
        anim_switch(*this, S::shot);
    }
}

void o_enemy03::shot_update(int entry) {
    // entry is a position in the image row, not a frame: entry 4 shows frame 3, as entry 2 does
    // too, so a test on the frame would match twice.
    if (entry != fire_entry || !in_view(*this, 8)) return;
    play_sound(snd_enemy_shot, 2);
    create<o_straight_shot>(x + 13 * image_xscale, y - 22, obj::o_blt_e01)->aim(image_xscale);
}

void o_enemy03::draw_me() {
    // The crouching frame sits a pixel towards its back.
    const double dx = eq(image_index, 0) ? -1 : 0;
    // Facing right, with a scale of 1, the offset is -1; facing left it is +1.
    draw_spr(*this, sprite_index, image_index, x + image_xscale * dx, y);
}

void o_enemy03::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("squat_tm", squat_tm)("act_time", act_time);
}

}  // namespace tb
