// The ending: "THE END", the game's death count and the thanks, and back to the
// title after two quick Start presses, with the game state reset.
#pragma once
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

class o_end : public Instance {
    TB_OBJECT(o_end, Instance)
public:
    static constexpr int exit_window = 30;  // steps a first Start stays armed

    double w2 = 200;  // x of the centred lines
    int step = 0;     // 0 waiting, 1 armed by a first Start

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
