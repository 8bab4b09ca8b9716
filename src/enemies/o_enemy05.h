// The diver: flies level to the nearest hero, hovers over it, swoops back and
// down, fires three shots forward and down at the hero's side and climbs back
// to the height it was placed at. It flies through walls and platforms.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy05 : public o_enemy {
    TB_OBJECT(o_enemy05, o_enemy)
public:
    enum class S { wait, idle, fly, down, shot, up };
    static constexpr double fly_spd = 2.5;
    static constexpr double dive_depth = 56;

    int act_time = 0;
    int shots = 0;     // shots counted in the current volley
    double max_x = 0;  // the dive floor: the y the dive ends at

    const StateTable* state_table() const override;
    void come_in() override;
    bool lifted() const override { return false; }  // it flies at the height it was placed at
    void draw_me() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void idle_start();
    void fly_start();
    void shot_start();
    void fly_logic();
    void idle_logic();
    void down_logic();
    void shot_logic();
    void up_logic();
};

}  // namespace tb
