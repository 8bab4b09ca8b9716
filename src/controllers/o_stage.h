// The stage controller: what every gameplay room shares. It is never placed
// itself; each gameplay room holds one section object, a child of o_stage,
// which runs this Create first and then sets its bounds and places the heroes.
// It moves the camera after everyone's Step, shakes it, draws the heads-up
// display and the fade, and holds the continue's bonuses and the input lock.
#pragma once
#include <array>
#include <string>
#include "controllers/controller.h"
#include "controllers/o_game.h"
#include "core/actor.h"
#include "tb/asset_ids.h"

namespace tb {

// What a boss tells its room's section object as its fight goes.
enum class BossReport {
    fight_starts,  // the end of its entrance
    dying,         // the start of its death
    gone,          // the end of its death
};

class o_stage : public o_pausable, public ContinueBonus {
    TB_OBJECT(o_stage, o_pausable)
public:
    static constexpr double hero_gap = 24;    // the second hero starts this far behind the first
    static constexpr double catch_up = 4;     // pixels per step towards a lone hero standing outside the zone
    static constexpr double edge_margin = 8;  // nearest a hero may come to a view edge when the partner pushes
    static constexpr double top_margin = 24;  // ... to the top edge, when the partner pushes down
    static constexpr int quake_alarm = 11;
    static constexpr int restart_alarm = 10;

    int step = 0;      // the section object's own phase counter
    double alpha = 0;  // fade to black, drawn over the GUI
    int quake = 0;     // 1 while the screen shakes

    // Camera bounds (its top-left corner), in room pixels.
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    // Dead zone, in view coordinates.
    double cmin_x = 160, cmax_x = 240, cmin_y = 96, cmax_y = 160;
    // Each hero's position after the last End Step, by player number.
    std::array<double, 2> px{-1, -1}, py{-1, -1};

    int lock = 0;   // 1: heroes ignore their input, no re-join
    int auto_ = 0;  // not 0: the camera does not follow the heroes
    // ammo_add and lv_add come from ContinueBonus.
    std::array<int, 2> po{obj::o_corvel, obj::o_corvel2};  // hero object by player number

    double vx = 0, vy = 0;  // camera position without the quake's offset
    double qx = 0, qy = 0;  // this step's quake offset

    // Shakes the camera for t steps; t <= 0 shakes until the room ends.
    void set_quake(int t = 0);
    // Places hero 0 at (x, y) and, with two players, hero 1 24 pixels behind it,
    // both facing dir and in the state anim.
    void player_born(double x, double y, double dir, const std::string& anim);

    // From the room's boss; only a boss room answers.
    virtual void boss_report(BossReport what) {}

    void on_create() override;
    void on_end_step() override;
    void on_draw() override;            // the heads-up display
    void on_draw_gui() override;        // the fade
    void on_alarm(int index) override;  // 10: replay the room; 11: end of the quake
    void dump_vars(VarWriter& out) const override;

private:
    Actor& make_hero(int n, double x, double y, double facing, const std::string& anim);
    void follow_heroes(double& cx, double& cy);
    void check_rejoin();
};

// The room's section object (the one instance of a child of o_stage), or
// nullptr in a room without one.
inline o_stage* stage_ctrl() { return controller<o_stage>(); }

}  // namespace tb
