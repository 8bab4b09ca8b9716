// The player base: what every hero does whatever its state machine. It reads
// the player's actions, handles the change action (sub-weapon cycle or
// withdrawal), kills a hero who falls out of the view, runs the current
// animation state, keeps the hero in the view with its hitbox attached, and
// passes the blows of enemies, their hitboxes and their shots to the hero.
#pragma once
#include "core/actor.h"

namespace tb {

class o_player : public Actor {
    TB_OBJECT(o_player, Actor)
public:
    // The heroes' states; their table is the hero's.
    enum class S {
        appear,
        asquat,
        stand,
        stand2,
        stand3,
        walk,
        squat,
        jump,
        fall,
        fall2,
        land,
        rush,
        arush,
        punch,
        spunch,
        apunch,
        wall,
        wjump,
        hurt,
        cast,
        scast,
        acast,
        shot,
        sshot,
        ashot,
        leave,
        back
    };

    static constexpr double fall_margin = 28;  // below the view's bottom edge: a fall kills
    static constexpr double side_margin = 8;   // kept inside the view's left and right edges
    static constexpr double top_margin = 8;    // the feet never rise above this below the top

    // This step's input: all 0 while the section is locked or the player has no health.
    int xi = 0;   // right minus left
    int yi = 0;   // down minus up (-1 is up)
    int at = 0;   // attack held
    int jp = 0;   // jump held
    int jp1 = 0;  // jump pressed this step
    int rs = 0;   // dash pressed
    int wp = 0;   // weapon pressed

    double hang_time = 0;  // time until which the hero hangs at the top of a rise; 0: none
    int miss = 0;          // 1: cannot be hit at all (hurt, withdrawing, returning)
    double miss_time = 0;  // time before which it cannot be hit
    int shadow = -1;       // object of the dash afterimage

    // Leaves an afterimage of the present frame where the hero stands.
    void create_shadow();
    // The open hitbox follows the hero.
    void sync_pos();
    // The end of a section: a grounded hero stands, and it can be hit again at once.
    void stop();

    // The hero's own reactions (a bare player base has no body to hurt).
    virtual void get_hurt(double damage) {}
    virtual void drop_die() {}
    // The events of the heroes' states, dumped as `anim_event`: the user
    // event a state runs every step, and what others read to learn where the
    // hero is.
    static constexpr int on_ground = 2, in_air = 3, on_wall = 4;
    // In a ground state (a bare player base is in none).
    bool grounded_state() const;

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other, int target) override;
    void on_clean_up() override;
    void dump_vars(VarWriter& out) const override;

protected:
    // Takes the hero out of the room (killed, fallen or withdrawn). The last
    // hero out starts the continue; true when this one was the last.
    bool remove_hero();

private:
    void read_input();
    bool in_sub_weapon_pose() const;
};

}  // namespace tb
