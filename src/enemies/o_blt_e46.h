// The stage 5 boss's floor shock wave: it stands where it rose, grows through
// its frames and shrinks back, 18 steps in all.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e46 : public o_bullet_e {
    TB_OBJECT(o_blt_e46, o_bullet_e)
public:
    enum class Phase { growing, shrinking, ending };
    static constexpr int frame_steps = 2;
    static constexpr int top_frame = 4;

    Phase step = Phase::growing;

    // xd only mirrors it and turns a struck hero.
    void init(double xd_) { face(xd_); }
    void on_create() override;
    void on_alarm(int index) override;  // 0: next frame
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
