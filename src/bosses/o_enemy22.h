// The final boss, a horned caster. It stands on the floor, turns toward the
// nearest hero and attacks in a fixed cycle of seven turns, two of which toss
// a coin between two attacks: a shot released through a muzzle flash, six
// bolts summoned to fall in a row in front of it, and a dash that bounces off
// the walls. Below lowhp it waits less and its shot and bolts are faster.
// Its death is an animation of its own: it slides back, ends the fight 200
// steps in and then stays on its last frame until the room is left.
#pragma once
#include "bosses/boss.h"

namespace tb {

class o_enemy22 : public Boss {
    TB_OBJECT(o_enemy22, Boss)
public:
    enum class S { ready, stand, shot, skill, skilla, runa, run, die };

    static constexpr int turns = 7;        // length of the attack cycle
    static constexpr int stand_time = 30;  // steps standing before each attack
    static constexpr int stand_time_low = 20;
    static constexpr double muzzle_dx = 39;  // staff tip, ahead of the feet
    static constexpr double muzzle_dy = 28;  // ... and above them
    static constexpr double shot_spd = 5;
    static constexpr double shot_spd_low = 6;
    static constexpr double recoil_spd = 0.5;  // backing away while shooting
    static constexpr int bolts = 6;            // per summon
    static constexpr double bolt_dx = 24;      // the first bolt, ahead of the feet
    static constexpr double bolt_gap = 54;     // between bolts
    static constexpr double bolt_top = 16;     // bolts start this far below the view's top
    static constexpr double bolt_spd = 8;
    static constexpr double bolt_spd_low = 10;
    static constexpr int dash_time = 120;
    static constexpr double dash_dx = 24;  // the dash's hitbox, ahead of the feet
    static constexpr double dash_dy = -23;
    static constexpr double slide_spd = 0.2;  // sliding back as it dies

    int ai = -1;       // turn of the cycle; the first stand makes it 0
    int act_time = 0;  // steps left standing or dashing
    int bolt = 0;      // bolts of this summon so far

    // State methods (their rows are the state table).
    void ready_wrap();
    void stand_start();
    void shot_start();
    void shot_update(int entry);
    void skill_wrap();
    void skilla_start();
    void skilla_wrap();
    void run_start();
    void die_start() override;
    void die_update(int entry);

    void draw_me() override;

    void on_create() override;
    const StateTable* state_table() const override;
    void dump_vars(VarWriter& out) const override;

    // The attack the turn `ai` opens with, tossing the coin where the turn has two.
    static S attack_of(int ai);

private:
    void stand_logic();
    void slide_logic();
    void run_logic();
    void track_tag();
};

}  // namespace tb
