/*
 * Runs a room from its table, with `step` as the index of the current phase. Creation applies the
 * starting bounds, starts music and heroes and places the view; each step then eases bounds, tests
 * the heroes and either moves on or exits. The exit leaves `step` on a value that is neither a
 * phase nor the fade, until alarm 0 sets the fade phase and alpha climbs to the room change.
 */
#include "stages/section.h"

#include <algorithm>
#include "controllers/o_audio.h"
#include "core/camera.h"
#include "core/main.h"
#include "enemies/o_bullet_e.h"
#include "enemies/o_enemy.h"
#include "platform/builtins.h"
#include "player/o_player.h"
#include "tb/asset_ids.h"

namespace tb {

bool Condition::holds(double v) const {
    switch (cmp) {
    case Cmp::at_least: return ge(v, value);
    case Cmp::at_most: return le(v, value);
    case Cmp::below: return lt(v, value);
    }
    return false;
}

double& Section::bound(Bound b) {
    switch (b) {
    case Bound::min_x: return min_x;
    case Bound::max_x: return max_x;
    case Bound::min_y: return min_y;
    case Bound::max_y: return max_y;
    }
    fatal("no such camera bound");
}

bool Section::heroes_pass(const std::vector<Condition>& test) const {
    bool pass = true;
    with(obj::o_player, [&](Instance& hero) {
        // One failing hero settles the result; the flag makes the callback skip the rest. View
        // conditions are left to passes().
        if (!pass) return;
        for (const Condition& c : test) {
            if (c.subject == Condition::Subject::view_x) continue;
            const double v = c.subject == Condition::Subject::hero_x ? hero.x : hero.y;
            if (!c.holds(v)) {
                pass = false;
                return;
            }
        }
    });
    return pass;
}

void Section::start_room(int music, double x, double y, const std::string& state) {
    o_audio* audio = audio_ctrl();
    if (!audio)
        fatal(std::string(world().objects().name(object_index)) + ": no music controller (o_audio) in the room");
    audio->bgm_play(music);
    player_born(x, y, 1, state);
}

bool Section::fade_step() {
    // Added before the test: from alpha 0, 40 steps reach 1.2, which is not above fade_end, and
    // the 41st returns true.
    alpha += fade_rate;
    return gt(alpha, fade_end);
}

// ---- ordinary sections ----

void OrdinarySection::on_create() {
    o_stage::on_create();
    const SectionRoom& t = room_table();
    for (const BoundSet& s : t.start) bound(s.bound) = value_of(s.value, {cam_x(), cam_y()});
    start_room(t.music, t.born_x, t.born_y, t.state);
    // Comes last because it reads the bounds just set.
    if (t.view) cam_set_pos(min_x, *t.view == ViewStart::left_top ? min_y : max_y);
}

void OrdinarySection::on_step() {
    // heroes_pass is true with no hero, so without this check an empty room would run through its
    // phases.
    if (!instance_exists(obj::o_player)) return;
    const View view{cam_x(), cam_y()};
    const std::vector<Phase>& phases = room_table().phases;
    if (step == fade_phase()) {
        if (fade_step()) room_goto(room_table().next_room);
    } else if (step >= 0 && step < int(phases.size())) {
        run_phase(phases[step], view);
    }
    // Any other value is the pause between the exit and the fade.
}

void OrdinarySection::run_phase(const Phase& phase, View view) {
    // Easing also runs on the step the test passes; `then` may overwrite its result.
    for (const Easing& e : phase.easings) ease(e);
    if (!passes(phase.test, view)) return;
    if (phase.exit) {
        exit_section();
        return;
    }
    ++step;
    for (const BoundSet& s : phase.then) bound(s.bound) = value_of(s.value, view);
}

bool OrdinarySection::passes(const std::vector<Condition>& test, View view) const {
    for (const Condition& c : test)
        if (c.subject == Condition::Subject::view_x && !c.holds(view.x)) return false;
    return heroes_pass(test);
}

void OrdinarySection::ease(const Easing& e) {
    double& b = bound(e.bound);
    const double target = e.target_bound ? bound(*e.target_bound) : e.target;
    // The clamp prevents overshoot: 494 rising to 496 stops at 496, not 498.
    if (e.rises && lt(b, target)) b = std::min(b + ease_rate, target);
    if (!e.rises && gt(b, target)) b = std::max(b - ease_rate, target);
}

double OrdinarySection::value_of(const BoundValue& v, View view) const {
    switch (v.kind) {
    case BoundValue::Kind::constant: return v.value;
    case BoundValue::Kind::room_right: return room_width() - view_w;
    case BoundValue::Kind::room_bottom: return room_height() - view_h;
    case BoundValue::Kind::view_x: return view.x;
    case BoundValue::Kind::view_y: return view.y;
    }
    return v.value;
}

void OrdinarySection::exit_section() {
    with_each<o_player>([](o_player& hero) { hero.stop(); });
    // The exit must be the last phase, or this would start the next one instead of the pause.
    ++step;
    lock = 1;
    clean_stage<o_enemy, o_bullet_e>();
    alarm[0] = exit_pause;
}

void OrdinarySection::on_alarm(int index) {
    if (index == 0) {
        step = fade_phase();
        return;
    }
    o_stage::on_alarm(index);
}

}  // namespace tb
