/*
 * Runs its whole life from alarm 0, which re-arms itself while the phase in step moves the frame
 * up, then down.
 */
#include "enemies/o_blt_e46.h"
#include "platform/numbers.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e46)

void o_blt_e46::on_create() {
    Parent::on_create();
    step = Phase::growing;
    ap = 2;
    delay = 1;
    image_speed = 0;
    alarm[0] = frame_steps;
}

void o_blt_e46::on_alarm(int index) {
    if (index != 0) return;
    switch (step) {
    case Phase::growing:
        image_index += 1;
        if (ge(image_index, top_frame)) step = Phase::shrinking;
        break;
    case Phase::shrinking:
        image_index -= 1;
        if (le(image_index, 0)) step = Phase::ending;
        break;
    // Returning here skips the re-arm; four rises, four falls and this last alarm make 9 x 2 = 18
    // steps.
    case Phase::ending: world().destroy(*this); return;
    }
    alarm[0] = frame_steps;
}

void o_blt_e46::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("step", int(step));
}

}  // namespace tb
