// The first player's hero, parent of the second's: its constants, its state
// machine of 27 animation states, the ground, air and wall controls that run
// them, its reactions to blows and falls, and its drawing.
#pragma once
#include <array>
#include <string>
#include "player/o_player.h"

namespace tb {

class o_corvel : public o_player {
    TB_OBJECT(o_corvel, o_player)
public:
    // Movement constants: instance values that the states read every time.
    int double_ = 0;         // `double`: 1 while an air dash is still available in this airtime
    int force = 0;           // 1 from a wall kick until the hero descends: no steering
    double walk_spd = 1.5;   // walking, air steering and wall-kick speed
    double acc = 1.5;        // speed gained or lost per step on the ground
    double jump_spd = -4.6;  // vertical speed of a jump and a wall kick
    double jump_grav = 1.0;  // gravity while rising with the jump released
    double grav = 0.2;
    double rush_spd = 4.2;
    double rush_acc = 0.16;  // speed a dash loses per step
    static constexpr double max_fall = 6;

    std::array<int, 3> wblt{};  // sub-weapon shot by sub-weapon number
    std::array<int, 2> pblt{};  // punch wave by weapon level - 1
    int wpnblt = -1;            // what the throwing poses throw
    double sx = 0;              // split of the two drawn copies in "leave" and "back"

    // Grabs a wall in front of the hero (the air control, on a jump press).
    bool check_wall();
    // Starts a sub-weapon attack: pose 0 standing, 1 crouching, 2 in the air.
    void use_vice(int pose);
    void get_hurt(double damage) override;
    void drop_die() override;

    const StateTable* state_table() const override;
    // A state's event: the ground or the air control.
    void on_user_event(int number) override;

    // State methods, bound into its table.
    void appear_start();
    void stand_start();
    void squat_start();
    void jump_start();
    void hurt_start();
    void hurt_wrap();
    void punch_start();
    void spunch_start();
    void punch_update(int i);
    void spunch_update(int i);
    void apunch_update(int i);
    void rush_start();
    void wall_wrap();
    void wjump_start();
    void cast_update(int i);
    void scast_update(int i);
    void acast_update(int i);
    void shot_update(int i);
    void sshot_update(int i);
    void ashot_update(int i);
    void leave_start();
    void leave_wrap();
    void back_start();
    void back_wrap();

    // Whether the hero is drawn this step: a protected hero blinks, hidden one step in three.
    bool shown() const;
    // Where a frame is drawn, against the hero's feet: forward in the facing, and down.
    struct FrameShift {
        double dx = 0, dy = 0;
    };
    static FrameShift frame_shift(double frame);

    void on_create() override;
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;

private:
    void ground_control();
    void ground_rule();
    void air_control();
    void air_gravity();
    void air_rule();
    void air_landing();
    // A ground attack state accepts the next attack or sub-weapon from entry `after` on.
    void ground_chain(int after);
    // The same in the air.
    void air_chain(int after);
    void steer();
    void brake(double rate);
    // Back to the air states at the end of an air attack.
    void air_attack_end();
    // A punch's blow: its sound, its hitbox `reach` in front and dy above the
    // feet, and from weapon level 1 its wave.
    void punch_hit(double reach, double dy);
    // A sub-weapon leaving the hand: its cost, its sound and the shot.
    void vice_fire(int object, int sound, double dx, double dy);
    // Creates a player shot dx in front of the hero and dy below its feet and
    // gives it the hero and its facing.
    void fire(int object, double dx, double dy);
};

}  // namespace tb
