// The burst shell (sub-weapon 2): it flies out, turns back and bursts into
// five fragments that fan out forward and straighten into parallel lines.
// Shell and fragments pass through walls and enemies.
#pragma once
#include "player/o_bullet_p.h"

namespace tb {

class o_blt_p02 : public StraightShot {
    TB_OBJECT(o_blt_p02, StraightShot)
public:
    static constexpr int fragments = 5;
    int step = 0;   // 0 flying out, 1 flying back
    int cblt = -1;  // object of its fragments

    void on_create() override;
    void on_alarm(int index) override;  // 0: the turn back, then the burst
    void dump_vars(VarWriter& out) const override;
};

// The second hero's shell: the same with its own fragments.
class o_blt_p02b : public o_blt_p02 {
    TB_OBJECT(o_blt_p02b, o_blt_p02)
public:
    void on_create() override;
};

class o_blt_p02a : public o_bullet_p {
    TB_OBJECT(o_blt_p02a, o_bullet_p)
public:
    double xspd = 4;  // forward, in the facing
    double yspd = 0;  // positive downwards

    void init(int owner, double xd, double yspd);

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;  // 0: the fan straightens
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
