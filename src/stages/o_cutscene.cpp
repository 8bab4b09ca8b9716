/*
 * Grows the title on each step until alarm 0 rings, then uses the global stage number to pick the
 * room to enter.
 */
#include "stages/o_cutscene.h"

#include <string>
#include "controllers/o_game.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb {

void o_cutscene::on_create() {
    GameGlobals& g = globals();
    g.play = 0;
    play_sound(snd_stage, 3);
    fz = grow;
    alarm[0] = show_steps;
    o_game* game = game_ctrl();
    if (!game) fatal("o_cutscene: no game controller (o_game) to refill the players' health");
    game->reset_attr();
    rm = {r_stage0a, r_stage1a, r_stage2a, r_stage3a, r_stage4a};
}

void o_cutscene::on_step() {
    // Starting at 0.04 and adding 0.04 a step, the scale reaches 2 after about 49 of the 140
    // steps, then holds.
    if (lt(fz, full_size)) fz += grow;
}

void o_cutscene::on_draw() {
    const int stage = globals().stage;
    show_en_text(200, 108, "STAGE " + std::to_string(stage + 1), fa_center, c_white, fz, fz);
}

void o_cutscene::on_alarm(int index) {
    if (index != 0) return;
    const int stage = globals().stage;
    // rm has five entries, so only stages 0 to 4 may index it; 5 would read past its end.
    if (stage < 0 || stage >= int(rm.size())) fatal("o_cutscene: there is no stage " + std::to_string(stage + 1));
    room_goto(rm[stage]);
}

void o_cutscene::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("fz", fz)("rm", rm);
}

TB_REGISTER_OBJECT(o_cutscene)

}  // namespace tb
