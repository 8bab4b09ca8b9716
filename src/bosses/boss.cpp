/*
 * Plays out the death of a boss and scales its numbers to the players. die_start sets an alarm,
 * and on_alarm then keeps the series going by itself: it counts a burst, creates explosions and
 * sets the alarm again until the limit is passed. The hidden boss has to stay in the world until
 * then, because its bounding box places the explosions.
 */
#include "bosses/boss.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

void boss_report(BossReport what) {
    with_each<o_stage>([what](o_stage& section) { section.boss_report(what); });
}

double Boss::for_players(double one, double per_partner) { return one + per_partner * globals().two; }

void Boss::on_create() {
    Parent::on_create();
    drop = 0;
    visible = true;
}

// Every boss's table has its "die".
void Boss::to_die() { anim_switch_named(*this, "die"); }

void Boss::die_start() {
    deact_hitbox(*this);
    miss = 1;
    visible = false;
    alarm[series_alarm] = 1;
    burst = 0;
    play_sound(snd_boss_die, 3);
    boss_report(BossReport::dying);
}

// Bursts 1 to 19 each set the alarm 8 steps ahead. The twentieth alarm, 152 steps after the first
// burst, removes the boss, by which time 38 explosions have been made.
void Boss::on_alarm(int index) {
    if (index != series_alarm) return;
    burst += 1;
    // Fetched before the boss is destroyed, since reports_end is still needed after that.
    const DeathSeries series = death_series();
    if (burst > bursts) {
        world().destroy(*this);
        if (series.reports_end) boss_report(BossReport::gone);
        return;
    }
    alarm[series_alarm] = burst_gap;
    // The bounding box stays where the boss died, invisible or not.
    for (int i = 0; i < 2; ++i) {
        const BBox box = bbox();
        const double ex = random_range(box.left - series.left, box.right + series.right);
        const double ey = random_range(box.top - spread_y, box.bottom + spread_y);
        create<o_eft04>(ex, ey);
    }
}

void Boss::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("burst", burst);
}

}  // namespace tb
