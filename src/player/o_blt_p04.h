// The punch waves a punch sends forward from weapon level 1: a short flight
// that extends its reach. The level-1 wave ends at its first hit or wall; the
// level-2 wave passes through everything for its short life.
#pragma once
#include "player/o_bullet_p.h"

namespace tb {

class PunchWave : public StraightShot {
public:
    static constexpr double wave_spd = 6;
    void on_alarm(int index) override;  // 0: the end of its flight

protected:
    void start(double freeze, int life);
};

class o_blt_p04 : public PunchWave {
    TB_OBJECT(o_blt_p04, PunchWave)
public:
    void hit_enemy() override;
    void hit_wall(double, double) override;
    void on_create() override;
};

class o_blt_p05 : public PunchWave {
    TB_OBJECT(o_blt_p05, PunchWave)
public:
    void on_create() override;
};

}  // namespace tb
