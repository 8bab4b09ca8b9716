/*
 * Alternates between a timed wait and a burst, both driven by the state table. idle_start loads
 * the countdown and picks a facing, idle_logic runs it down, and the shot state then loops:
 * shot_update fires and shot_wrap counts cycles in n until it returns to idle.
 */
#include "enemies/o_enemy02.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy02)

// clang-format off
const Variants<o_enemy02::Variant> o_enemy02::variants{
    {obj::o_enemy02, {2, 60}},
    {obj::o_enemy02a, {2, 50}},
    {obj::o_enemy02b, {3, 60}},
};
// clang-format on

const StateTable* o_enemy02::state_table() const {
    // clang-format off
    static const States<o_enemy02, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy02::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0}, .logic = &o_enemy02::idle_logic,
         .start = &o_enemy02::idle_start},
        {.id = S::shot, .name = "shot", .event = 2, .image = {1, 2}, .time = Ticks{4, 8},
         .update = &o_enemy02::shot_update, .wrap = &o_enemy02::shot_wrap},
    };
    // clang-format on
    return &table;
}

void o_enemy02::on_create() {
    Parent::on_create();
    const Variant& v = variants.of(*this);
    hp = v.hp;
    strong = 1;
    idle_tm = v.idle_tm;
    mask_index = spr_mask_gunner;
}

void o_enemy02::come_in() { anim_switch(*this, S::idle); }

void o_enemy02::idle_start() {
    act_time = idle_tm;
    face_nearest(*this);
}

void o_enemy02::idle_logic() {
    track_tag(*this);
    if (--act_time <= 0) {
        // n must be 0 before the burst, since it both picks the pellet that sounds and counts the
        // cycles.
        n = 0;
        anim_switch(*this, S::shot);
    }
}

// Entry 1 fires (frame 2); a wrap ends one of the burst's cycles. A cycle out
// of view fires nothing but still counts.
void o_enemy02::shot_update(int) {
    if (!in_view(*this)) return;
    // The sound belongs to cycle 0: if that one is out of view, the rest of the burst fires
    // without it.
    if (n == 0) play_sound(snd_burst, 2);
    create<o_straight_shot>(x + 12 * image_xscale, y - 12, obj::o_blt_e00)->aim(image_xscale);
}

void o_enemy02::shot_wrap() {
    // Six cycles of 8 ticks make a burst of 48.
    if (++n >= burst) anim_switch(*this, S::idle);
}

void o_enemy02::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("idle_tm", idle_tm)("act_time", act_time);
}

}  // namespace tb
