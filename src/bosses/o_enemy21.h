// The stage 5 first boss, a brawler on the floor of room 20. After an intro of
// 170 steps it turns toward the nearest hero and attacks in a fixed cycle of
// six turns: three punches that each throw a wave, a dash that slows down and
// bounces off the walls, a leap aimed at a hero whose landing shakes the
// screen and raises pairs of shock waves, and a charged spinning shot; two of
// the turns pick any of the four. Below lowhp it waits less, winds up its dash
// faster, raises one more pair of shock waves, and its waves and shot fly
// faster. Its room gives it the x range its leaps aim at.
#pragma once
#include "bosses/boss.h"
#include "bosses/floor_range.h"

namespace tb {

class o_enemy21 : public Boss, public FloorRange {
    TB_OBJECT(o_enemy21, Boss)
public:
    enum class S { ready, stand, puncha, punch, rush, rush2, jump, squat, shot, die };

    static constexpr int turns = 6;        // length of the attack cycle
    static constexpr int stand_time = 35;  // steps standing before each attack
    static constexpr int stand_time_low = 25;
    static constexpr int windup_time = 25;  // the dash's wind-up
    static constexpr int windup_time_low = 15;
    static constexpr int squat_time = 30;  // crouching after a landing
    static constexpr int squat_time_low = 20;
    static constexpr int wave_pairs = 4;  // shock waves to each side of a landing
    static constexpr int wave_pairs_low = 5;
    static constexpr double wave_dx = 12;   // the nearest pair, from the feet
    static constexpr double wave_gap = 16;  // between waves of one side
    static constexpr double max_fall = 6;
    static constexpr double leap_time = 46;  // steps of a leap on level ground
    static constexpr int quake_time = 20;
    static constexpr double dash_dx = 16, dash_dy = -17;  // the dash's hitbox, ahead of the feet
    static constexpr double fist_dx = 22, fist_dy = -24;  // the punch's hitbox
    static constexpr double punch_wave_dy = -30;          // the punch wave leaves above the fist
    static constexpr double punch_spd = 6;
    static constexpr double punch_spd_low = 7;
    static constexpr int punches = 3;  // per series
    static constexpr double shot_dx = 19, shot_dy = -26;
    static constexpr double shot_spd = 4;
    static constexpr double shot_spd_low = 5;
    static constexpr double glow_dx = -6, glow_dy = -47;  // the charge glow, behind and above
    static constexpr double flash_dy = -147;              // the intro flashes, high above

    double jump_spd = -9;    // yspd at the start of a leap
    double rush_acc = 0.15;  // dash speed lost each step
    int ai = -1;             // turn of the cycle; the first stand makes it 0
    int act_time = 0;        // steps left standing, winding up or crouching

    // The attack the turn `ai` opens with, choosing any of the four where the turn does.
    static S attack_of(int ai);
    // The direction of the n-th punch wave of a series for a facing.
    static double punch_dir(int n, double facing);
    // Where a frame of the body is drawn from the origin, along the facing and down.
    struct Offset {
        double dx, dy;
    };
    static Offset frame_offset(int frame);

    // State methods.
    void ready_update(int entry);
    void ready_wrap();
    void stand_start();
    void rush_start();
    void rush2_start();
    void punch_update(int entry);
    void punch_wrap();
    void jump_start();
    void squat_start();
    void shot_update(int entry);

    void draw_me() override;

    void on_create() override;
    const StateTable* state_table() const override;
    void dump_vars(VarWriter& out) const override;

private:
    void stand_logic();
    void rush_logic();
    void rush2_logic();
    void jump_logic();
    void squat_logic();
    void shot_logic();
};

}  // namespace tb
