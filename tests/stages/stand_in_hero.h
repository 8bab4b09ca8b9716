// A stand-in for the heroes while the player side is not in this build: the
// player base's Step (input lock, falling out of the view, the view margins)
// and the hero's ground, air and wall control for moving about: walking,
// jumping with the apex hang, the ground and air dash, the wall cling and kick,
// the drop-in. No attacks, no hurt, no sub-weapons. It is registered as
// o_player, so o_corvel and o_corvel2 are built by it.
#pragma once
#include "core/actor.h"
#include "platform/object_table.h"

namespace tb::test {

// What a player holds this step; a press is a hold that was not held the step before.
struct Controls {
    int xi = 0;          // -1 left, 1 right
    bool jump = false;
    bool dash = false;
};

class StandInHero : public Actor {
public:
    static constexpr const char* object_name = "o_player";

    // Movement constants of the hero.
    double walk_spd = 1.5, acc = 1.5, jump_spd = -4.6, jump_grav = 1.0, grav = 0.2;
    double rush_spd = 4.2, rush_acc = 0.16;
    int double_ = 0, force = 0;
    double hang_time = 0;

    Controls held;                       // set by the test before each step
    int xi = 0, jp = 0, jp1 = 0, rs = 0;  // this step's inputs

    void on_create() override;
    void on_step() override;
    void on_user_event(int number) override;

private:
    Controls last_;
    void ground_control();
    void air_control();
    bool check_wall();
    void rush_start();
};

// The class entry that makes the stand-in o_player.
ClassEntry stand_in_hero_class();

}  // namespace tb::test
