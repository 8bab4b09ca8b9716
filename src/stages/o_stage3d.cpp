#include "stages/o_stage3d.h"
#include <algorithm>
#include "core/common.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage3d)

const std::vector<o_enemy20::Waypoint>& o_stage3d::circuit() {
    using enum o_enemy20::Axis;
    // clang-format off
    static const std::vector<o_enemy20::Waypoint> c{
        {x, 48},  {y, 176}, {x, 112}, {y, 64}, {x, 320}, {y, 80},  {x, 224}, {y, 176},
        {x, 352}, {y, 64},  {x, 368}, {y, 192}, {x, 48}, {y, 144}, {x, 32},  {y, 64},
    };
    // clang-format on
    return c;
}

void o_stage3d::make_boss() {
    const auto& c = circuit();
    auto* first = create<o_enemy20>(first_x, bosses_y);
    first->pos = c;
    auto* second = create<o_enemy20>(second_x, bosses_y);
    // Rotates the 16 legs: 11 to 15 come first, then 0 to 10. Leg 10 ends at (368, 64), this
    // boss's birth point, so it sets off with leg 11, {y, 192}.
    second->pos.assign(c.begin() + second_from, c.end());
    second->pos.insert(second->pos.end(), c.begin(), c.begin() + second_from);
}

// Only death starts come, one from each boss; the second ends the fight.
void o_stage3d::boss_report(BossReport what) {
    if (what != BossReport::dying) return;
    if (step == fight_both) {
        step = fight_one;
    } else if (step == fight_one) {
        step = both_dying;
        clear_field(false, true);
        alarm[0] = clear_wait;
    }
}

static_assert(int(o_stage3d::waiting) == int(BossRoomFrame::entrance) &&
                  int(o_stage3d::fight_both) == int(BossRoomFrame::fight),
              "the frame's timed start leads into fight_both");

void o_stage3d::fight_started() {
    with_each<o_enemy20>([](o_enemy20& b) { b.work(); });
}

// The timed start is the frame's; the clear and the fade come one phase later.
void o_stage3d::on_alarm(int index) {
    // Past waiting the frame must not see alarm 0, as the values differ: 3 is both_dying here but
    // cleared there.
    if (index != 0 || step == waiting) {
        Parent::on_alarm(index);
        return;
    }
    if (step == both_dying) {
        show_clear(cleared);
    } else if (step == cleared) {
        step = fade_out;
    }
}

}  // namespace tb
