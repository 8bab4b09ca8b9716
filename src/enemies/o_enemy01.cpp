#include "enemies/o_enemy01.h"
#include "core/main.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy01)

const StateTable* o_enemy01::state_table() const {
    static const Ticks every3{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36};
    static const std::vector<int> frames{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // clang-format off
    static const States<o_enemy01, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy01::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = frames, .time = every3, .logic = &o_enemy01::crawl_logic},
        {.id = S::run, .name = "run", .event = 2, .image = frames, .time = every3, .logic = &o_enemy01::crawl_logic},
    };
    // clang-format on
    return &table;
}

void o_enemy01::on_create() {
    Parent::on_create();
    hp = 2;
    set_mask(*this, spr_mask_crawler, 6, 9);
}

void o_enemy01::come_in() {
    view_dir(*this);
    // Opened once: it keeps the facing it came in with, whichever way the crawler turns.
    act_hitbox(*this, -1, -12, spr_hitbox_enemy, 1, 0);
    anim_switch(*this, S::idle);
}

// Feet at the crawler's own height: a hero standing on its floor, not jumping over it.
bool o_enemy01::hero_on_level() const {
    return first_hero([&](const Instance& h) { return eq(h.y, y); }) != nullptr;
}

void o_enemy01::crawl_logic() {
    if (!pos_land(*this, image_xscale)) {
        image_xscale = -image_xscale;  // a ledge ahead: it turns and stands this step
        return;
    }
    // The speed is the state's before the state can change, so a change shows a step later.
    if (anim_is(*this, S::idle)) {
        xspd = idle_spd * image_xscale;
        if (hero_on_level()) anim_switch_keep(*this, S::run);
    } else {
        xspd = run_spd * image_xscale;
        if (!hero_on_level()) anim_switch_keep(*this, S::idle);
    }
    if (move_x(*this)) image_xscale = -image_xscale;
}

void o_enemy01::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("idle_spd", idle_spd)("run_spd", run_spd);
}

}  // namespace tb
