// The stage 1 boss, a war hornet. After a 78-step intro of five blasts it
// rises to its ceiling height, crosses until it is beyond the view, waits
// there hidden, re-enters from either side, glides in, hovers and attacks:
// a seven-shot fan, a dive at the nearest hero, then a bombing pass, then a
// fan or a dive at random, and round again. Enough hits knock it back and send
// it up again. It flies by setting its position: walls and floors do not stop
// it, and it has no gravity.
#pragma once
#include "bosses/boss.h"

namespace tb {

class o_enemy07 : public Boss {
    TB_OBJECT(o_enemy07, Boss)
public:
    enum class S { ready, up, up2, fly, hide, fly2, float_, float2, shot, rush, rush2, fly3, hurt, die };

    // Set at creation from the players and the view; the flight bounds never follow the camera.
    int maxhit = 4;       // counted hits to a stagger
    double rush_spd = 8;  // dive speed, pixels per step
    int hit = 0;          // hits counted toward the next stagger
    double min_y = 0;     // ceiling height of the crossings
    double max_y = 0;     // dive floor: the height it was made at
    double mid_y = 0;     // height of the bombing pass
    double min_x = 0;     // turning lines, 32 pixels beyond the view's edges
    double max_x = 0;
    double tx = 0;      // the dive's target x
    double rdir = 270;  // the dive's direction, degrees
    int turn = 0;       // which attack the next hover ends in

    static constexpr double rise_spd = 4;
    static constexpr double cross_spd = 6;
    static constexpr double glide_spd = 3;
    static constexpr double bomb_spd = 3;
    static constexpr double slide_spd = 6;  // knocked back at, slowing by slide_drag a step
    static constexpr double slide_drag = 0.3;
    static constexpr double intro_rise = 4;    // drift while rising after the intro
    static constexpr double dive_rise = 1.2;   // ... after a dive
    static constexpr double turn_margin = 32;  // turning lines beyond the view
    static constexpr double ceiling = 80;      // crossing height below the view's top
    static constexpr double bomb_drop = 72;    // bombing pass below the crossing height
    static constexpr int fan_shots = 7;        // k from -3 to 3
    static constexpr double fan_gap = 15;      // degrees between shots
    static constexpr double fan_spd = 9;
    static constexpr double fan_jitter = 5;  // the whole fan turns by up to this
    static constexpr double muzzle_y = 15;   // the shots leave this far above the feet

    const StateTable* state_table() const override;

    // State methods.
    void ready_update(int entry);
    void ready_wrap();
    void fly_start();
    void hide_wrap();
    void hurt_start();
    void hurt_wrap();
    // Attacks.
    void float_wrap();
    void shot_update(int entry);
    void float2_wrap();
    void rush_start();
    void fly3_start();
    void fly3_wrap();

    void to_hurt(double dir) override;
    void draw_me() override;

    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    // The flight: each moves it by setting its position.
    void rise_logic();
    void cross_logic();
    void glide_logic();
    void dive_logic();
    void slide_logic();
    void fire_fan();
};

}  // namespace tb
