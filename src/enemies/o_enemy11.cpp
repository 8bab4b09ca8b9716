#include "enemies/o_enemy11.h"
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy11)

// clang-format off
const Variants<o_enemy11::Variant> o_enemy11::variants{
    {obj::o_enemy11, {1, 4, 3}},
    {obj::o_enemy11a, {1, 5, 4}},
    {obj::o_enemy11b, {2, 4, 2.5}},
};
// clang-format on

const StateTable* o_enemy11::state_table() const {
    // clang-format off
    static const States<o_enemy11, S> table{
        {.id = S::fall, .name = "fall", .event = 3, .image = {0, 1, 2}, .time = Ticks{4, 8, 12},
         .logic = &o_enemy11::fall_logic},
        {.id = S::move, .name = "move", .event = 2, .image = {0, 1, 2}, .time = Ticks{4, 8, 12},
         .logic = &o_enemy11::move_logic},
    };
    // clang-format on
    return &table;
}

void o_enemy11::on_create() {
    Parent::on_create();
    set_mask(*this, spr_mask_enemy11, 5, 13);
    appear();  // dropped in plain sight: no waiting to be seen
    const Variant& v = variants.of(*this);
    hp = v.hp;
    yspd = v.yspd;
    move_spd = v.move_spd;
    play_sound(snd_spawn, 2);
}

bool o_enemy11::touches_hero() const { return place_meeting(*this, x, y, obj::o_player); }

void o_enemy11::fall_logic() {
    if (touches_hero()) {
        blow_up();
        return;
    }
    // A steady fall: no gravity.
    if (move_y(*this)) {
        face_nearest(*this);
        anim_switch_keep(*this, S::move);
    }
    if (gt(y, room_height() + 16)) world().destroy(*this);  // fell out of the room, silently
}

void o_enemy11::move_logic() {
    if (touches_hero() || !pos_land(*this, image_xscale)) {
        blow_up();
        return;
    }
    xspd = image_xscale * move_spd;
    if (move_x(*this)) blow_up();
}

void o_enemy11::to_die() {
    // Shot down it pops, no blast; the effect sits lower than the base's.
    pop(8);
}

void o_enemy11::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("move_spd", move_spd);
}

}  // namespace tb
