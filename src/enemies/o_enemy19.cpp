#include "enemies/o_enemy19.h"
#include <string>
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy19)

const StateTable* o_enemy19::state_table() const {
    // clang-format off
    static const States<o_enemy19, S> table{
        {.id = S::wait, .name = "wait", .event = 3, .image = {0}, .logic = &o_enemy19::wait_logic},
        {.id = S::move, .name = "move", .event = 3, .image = {0, 1}, .time = Ticks{8, 16},
         .logic = &o_enemy19::move_logic},
    };
    // clang-format on
    return &table;
}

void o_enemy19::on_create() {
    Parent::on_create();
    hp = 10;
    strong = 2;
    min_x = max_x = x;
}

bool o_enemy19::init_from_room(double tx) {
    init(tx);
    return true;
}

void o_enemy19::init(double tx) {
    if (gt(x, tx)) {
        min_x = tx;
        max_x = x;
        xdir = -1;
    } else {
        min_x = x;
        max_x = tx;
        xdir = 1;
    }
}

void o_enemy19::come_in() { anim_switch(*this, S::move); }

void o_enemy19::move_logic() {
    // The ends are tested after the move and never clamped: an odd distance overshoots by 1.
    x += spd * xdir;
    if (le(x, min_x) || ge(x, max_x)) xdir = -xdir;
}

void o_enemy19::draw_me() {
    // The rail under it, end to end, then the saw, which never turns.
    for (double p = min_x; le(p, max_x); p += 8) draw_sprite(spr_enemy19_rail, 0, p, y);
    draw_spr(*this, sprite_index, image_index, x, y);
}

void o_enemy19::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("min_x", min_x)("max_x", max_x)("xdir", xdir);
}

}  // namespace tb
