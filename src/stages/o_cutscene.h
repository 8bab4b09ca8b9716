// The stage card (room 3), shown before every stage: a jingle, both players'
// health refilled, "STAGE n" growing from a dot to double size, and after 140
// steps the first room of the current stage. Not a section: no heads-up
// display, no camera, no heroes, and the pause is off.
#pragma once
#include <array>
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

class o_cutscene : public Instance {
    TB_OBJECT(o_cutscene, Instance)
public:
    static constexpr int show_steps = 140;
    static constexpr double grow = 0.04;  // scale per step
    static constexpr double full_size = 2;

    double fz = grow;         // the text's scale
    std::array<int, 5> rm{};  // first room of each stage, by the global `stage`

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
