// The stage 3 boss, a knight with a sword. After an intro of 111 steps it
// repeats a fixed cycle of six moves on the room's flat floor: walk and slash
// twice, crouch and jump into a slash on landing twice, walk and slash, then
// crouch into a high jump that ends in an aimed air slash. A blade hitbox goes
// with it almost everywhere; the ground slash throws a level wave, the air
// slash one aimed at the nearest hero. It walks and jumps by setting its
// position, kept to its floor range: walls and platforms do not stop it, and
// it lands on its own floor line.
#pragma once
#include "bosses/boss.h"
#include "bosses/floor_range.h"

namespace tb {

class o_enemy18 : public Boss, public FloorRange {
    TB_OBJECT(o_enemy18, Boss)
public:
    enum class S { ready, ready2, stand, walk, sword, squat, jump, jump2, die, asword };

    static constexpr int moves = 6;        // length of the cycle
    static constexpr int intro_time = 64;  // steps of "ready"
    static constexpr int stand_time = 55;
    static constexpr int stand_time_low = 45;  // at or below lowhp
    static constexpr int walk_time = 90;
    static constexpr double jump_spd = -8;
    static constexpr double high_jump_spd = -9;
    static constexpr double max_fall = 6;
    static constexpr double wave_y = 30;  // both waves leave this far above the feet
    static constexpr double aim_y = 16;   // the aimed wave flies at this far above the hero's feet

    // A blade hitbox: its offset in the knight's facing and its damage.
    struct Blade {
        double dx, dy, ap;
    };
    static constexpr Blade stand_blade{27, -25, 2};   // kept through the walk
    static constexpr Blade raised_blade{-8, -52, 2};  // the slash's wind-up
    static constexpr Blade cut_blade{27, -42, 1};     // the slash's first cut
    static constexpr Blade swept_blade{25, -11, 2};   // ... swept down to the floor
    static constexpr Blade squat_blade{29, -18, 2};
    static constexpr Blade jump_blade{29, -33, 2};
    static constexpr Blade high_blade{-8, -60, 2};  // raised through the high jump
    static constexpr Blade air_blade{27, -50, 2};   // the air slash's wind-up
    static constexpr Blade air_cut_blade{25, -19, 2};

    // Where the blade is drawn over a body frame and how it is turned
    // (degrees, counter-clockwise, for a knight facing right).
    struct BladePose {
        int frame;
        double dx, dy, angle;
    };
    // The pose drawn over `frame`; null for a frame that shows no blade.
    static const BladePose* blade_pose(int frame);

    double land_y = 0;  // its floor line: its y at creation
    int act_time = 0;   // steps left waiting or walking

    // State methods.
    void ready_start();
    void ready2_wrap();
    void stand_start();
    void walk_start();
    void sword_start();
    void sword_update(int entry);
    void squat_start();
    void squat_wrap();
    void jump_start();
    void jump2_start();
    void asword_start();
    void asword_update(int entry);

    void draw_me() override;

    void on_create() override;
    const StateTable* state_table() const override;
    void dump_vars(VarWriter& out) const override;

private:
    void ready_logic();
    void stand_logic();
    void walk_logic();
    void air_logic();
    void open_blade(const Blade& b);
    // A sword wave from above its feet, flying along `angle`.
    void throw_wave(double angle);
};

}  // namespace tb
