#include "bosses/boss.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

void boss_hook() {
    with(obj::o_stage, [](Instance& section) { section.event_user(0); });
}

double Boss::for_players(double one, double per_partner) { return one + per_partner * globals().two; }

void Boss::on_create() {
    o_enemy::on_create();
    drop = 0;
    visible = true;
}

AnimState Boss::die_state(int event, int frame) {
    return {event, {frame}, std::nullopt, [this] { die_start(); }, {}};
}

void Boss::to_die() { anim_switch(*this, "die"); }

void Boss::die_start() {
    if (death_series().drops_hitbox) deact_hitbox(*this);
    miss = 1;
    visible = false;
    alarm[series_alarm] = 1;
    n = 0;   // counts the bursts from here on
    play_sound(snd_boss_die, 3);
    boss_hook();
}

void Boss::on_alarm(int index) {
    if (index != series_alarm) return;
    n += 1;
    const DeathSeries series = death_series();
    if (n > bursts) {
        world().destroy(*this);
        if (series.reports_end) boss_hook();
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

}  // namespace tb
