// The stage 4 bosses, a pair of twin sentinels made as two instances of this
// one object. Each walks its own copy of one closed circuit, one leg at a
// time along a single axis, by setting its position (walls do not stop it),
// and every 120 to 180 steps fires a level pair of discs to both sides
// without stopping. The hit that brings it to lowhp or below while it walks
// changes it, once, into a faster second form that throws single orbs up
// which burst into rings of darts. Only its death start is reported to the
// room; its death series ends without a report.
#pragma once
#include <array>
#include <vector>
#include "bosses/boss.h"

namespace tb {

class o_enemy20 : public Boss {
    TB_OBJECT(o_enemy20, Boss)
public:
    enum class S { wait, move, shot, change, move2, shot2, die };

    // A leg of the circuit: walk along `axis` until that coordinate is `to`.
    enum class Axis { x, y };
    struct Waypoint {
        Axis axis;
        double to;
    };

    static constexpr double spd_first = 2;
    static constexpr double spd_second = 3;   // from the end of the change on
    static constexpr double quiet_min = 120;  // steps walking between shots
    static constexpr double quiet_max = 180;
    static constexpr double pair_dx = 12;  // the pair leaves this far to each side, level with it
    static constexpr double orb_dy = 12;   // the orb leaves this far above it

    double ohp = 0;             // health before the latest blow that did not kill
    double spd = spd_first;     // pixels a step along the current leg
    double act_time = 0;        // steps left walking before the next shot
    std::vector<Waypoint> pos;  // the circuit, given by the room before the fight; `n` is its current leg

    // The room starts the fight: out of "wait" along the circuit.
    void work();

    // State methods (their records are the state table).
    void move_start();
    void shot_update(int entry);
    void shot_wrap();
    void change_wrap();
    void shot2_update(int entry);

    void to_hurt(double dir) override;
    void draw_me() override;
    DeathSeries death_series() const override { return {32, 32, false}; }

    bool lifted() const override { return false; }  // it stands exactly where the room made it
    void on_create() override;
    const StateTable* state_table() const override;
    void dump_vars(VarWriter& out) const override;

private:
    void move_logic();    // "move" and "move2": walking and counting down to the next shot
    void travel_logic();  // every other live state: walking only
    void travel();
};

}  // namespace tb
