/*
 * Puts the controllers in place, then lets a chain of alarms carry the game to the title room.
 */
#include "controllers/o_logo.h"

#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb {

void o_logo::on_create() {
    randomize();
    y = 48;
    image_xscale = image_yscale = 0.3;
    create(0, 0, object_of<o_input>());
    create(0, 0, object_of<o_game>());
    create(0, 0, object_of<o_audio>());
    alarm[0] = 60;
}

// The logo shows for 60 + 60 + 80 steps.
void o_logo::on_alarm(int index) {
    // Each alarm arms the next one, so the waits follow one another instead of running side by
    // side, and the last one changes the room.
    switch (index) {
    case 0: alarm[1] = 60; break;
    case 1: alarm[2] = 80; break;
    case 2: room_goto(r_title); break;
    default: break;
    }
}

TB_REGISTER_OBJECT(o_logo)

}  // namespace tb
