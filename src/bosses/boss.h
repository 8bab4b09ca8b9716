// The boss frame: what every stage boss shares. A boss scales its toughness
// with the number of players, dies through a "die" state whose start hides it
// and sets off the death series (19 bursts of two large explosions, 8 steps
// apart, then the boss is gone), and tells its room's section object how the
// fight goes through boss_report().
//
// A boss derives from Boss, puts its "die" row in its table with die_row(), and
// returns its own DeathSeries when its explosions spread otherwise or its room
// expects no report at the end.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"
#include "controllers/o_stage.h"
#include "platform/numbers.h"

namespace tb {

// What a boss tells its room's section object (o_stage::boss_report).
// Nothing happens in a room without a section object.
void boss_report(BossReport what);

// How a boss's death series runs.
struct DeathSeries {
    double left = 32;         // how far explosions spread beyond the bounding box's left edge
    double right = 32;        // ... and its right edge
    bool reports_end = true;  // reports `gone` once it is gone
};

class Boss : public o_enemy {
public:
    using Parent = o_enemy;  // C++ base only: its object is its parent's
    static constexpr int series_alarm = 0;
    static constexpr int bursts = 19;       // each of two explosions
    static constexpr int burst_gap = 8;     // steps between bursts, and after the last
    static constexpr double spread_y = 32;  // explosions above and below the bounding box

    // A value for the number of players: `one` alone, `one + per_partner` with two.
    static double for_players(double one, double per_partner);

    int burst = 0;  // bursts of the death series so far
    // At or below this health the boss's low phase applies. Set in its Create
    // and dumped by the boss itself, where its own variables put it.
    double lowhp = 0;
    bool low() const { return le(hp, lowhp); }

    virtual DeathSeries death_series() const { return {}; }

    // The "die" state's start: the boss closes any open hitbox, can no longer
    // be hit or hurt anyone, vanishes, starts its series next step and reports
    // its death.
    virtual void die_start();

    // The "die" state of a boss's table: it shows `frame` and runs no logic.
    template <class B, class E>
    static State<B, E> die_row(E id, int frame, int event) {
        return {.id = id, .name = "die", .event = event, .image = {frame}, .start = &Boss::die_start};
    }

    void on_create() override;          // the enemy base's, then no drop and visible
    void to_die() override;             // into "die"; the boss stays until its series ends
    void on_alarm(int index) override;  // 0: one burst of the series
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
