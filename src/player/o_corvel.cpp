/*
 * Drives a playable hero as a state machine. The table ties each state to its images, timing,
 * callbacks and an event number, and on_user_event turns that number into ground_control or
 * air_control. Those two first handle what can interrupt a state (a ledge, a jump, a dash, a
 * wall), then let ground_rule or air_rule read the attack and direction input, and move the hero
 * last. Blows come in through get_hurt and drop_die. Health, level and ammo live in the shared
 * globals under the player number n, not in the hero.
 */
#include "player/o_corvel.h"

#include <algorithm>
#include <cmath>
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

void o_corvel::on_create() {
    Parent::on_create();  // the hitbox object and the animation player; the constants are the members'
    depth = 5;
    set_mask(*this, spr_mask_hero, 5, 27);
    shadow = obj::o_bshadow;
    // The position is the sub-weapon number, because use_vice indexes this list with vice. Its
    // entry 1 is not read there, as the missile takes the shooting poses instead.
    wblt = {obj::o_blt_p00, obj::o_blt_p01, obj::o_blt_p02};
    pblt = {obj::o_blt_p04, obj::o_blt_p05};
}

// ---- the state table ----

// A row's event picks the control that runs every step (on_user_event); the
// wall cling's runs none: the hero hangs still, without input or gravity.
const StateTable* o_corvel::state_table() const {
    // The ticks rise through a state and pair up one to one with the images of its row, so a
    // change to either list needs the same change in the other. The lists are shared: punch_ticks
    // times the standing, squatting and air punch alike.
    static const Ticks punch_ticks{3, 9, 11, 15, 18};
    static const Ticks cast_ticks{3, 6, 12, 18, 20, 22};
    static const Ticks shot_ticks{6, 9, 20, 21, 24};
    static const Ticks six{6, 12, 18, 24, 30, 36};
    using C = o_corvel;
    // clang-format off
    static const States<C, S> table{
        {.id = S::appear, .name = "appear", .event = in_air, .image = {13}, .start = &C::appear_start},
        {.id = S::asquat, .name = "asquat", .event = on_ground, .image = {5}, .time = Ticks{30}, .then = S::stand},
        {.id = S::stand, .name = "stand", .event = on_ground, .image = {0}, .start = &C::stand_start},
        {.id = S::stand2, .name = "stand2", .event = on_ground, .image = {1, 2, 3, 4}, .time = Ticks{6, 12, 18, 24},
         .start = &C::stand_start, .then = S::stand},
        {.id = S::stand3, .name = "stand3", .event = on_ground, .image = {4, 2, 1, 2, 3, 4}, .time = six,
         .start = &C::stand_start, .then = S::stand},
        {.id = S::walk, .name = "walk", .event = on_ground, .image = {6, 7, 8, 9, 10, 11}, .time = six},
        {.id = S::squat, .name = "squat", .event = on_ground, .image = {5}, .start = &C::squat_start},
        {.id = S::jump, .name = "jump", .event = in_air, .image = {12}, .start = &C::jump_start},
        {.id = S::fall, .name = "fall", .event = in_air, .image = {13}, .time = Ticks{6}, .start = &C::jump_start,
         .then = S::fall2},
        {.id = S::fall2, .name = "fall2", .event = in_air, .image = {14, 15}, .time = Ticks{6, 12}},
        {.id = S::land, .name = "land", .event = on_ground, .image = {5}, .time = Ticks{8}, .start = &C::squat_start,
         .then = S::stand3},
        {.id = S::rush, .name = "rush", .event = on_ground, .image = {26}, .start = &C::rush_start},
        {.id = S::arush, .name = "arush", .event = in_air, .image = {26}, .start = &C::rush_start},
        {.id = S::punch, .name = "punch", .event = on_ground, .image = {16, 17, 18, 18, 19}, .time = punch_ticks,
         .start = &C::punch_start, .update = &C::punch_update, .then = S::stand},
        {.id = S::spunch, .name = "spunch", .event = on_ground, .image = {20, 21, 22, 22, 23}, .time = punch_ticks,
         .start = &C::spunch_start, .update = &C::spunch_update, .then = S::squat},
        {.id = S::apunch, .name = "apunch", .event = in_air, .image = {24, 25, 26, 26, 27}, .time = punch_ticks,
         .start = &C::punch_start, .update = &C::apunch_update, .wrap = &C::air_attack_end},
        {.id = S::wall, .name = "wall", .event = on_wall, .image = {43, 44, 45}, .time = Ticks{5, 10, 15},
         .wrap = &C::wall_wrap, .then = S::wjump},
        {.id = S::wjump, .name = "wjump", .event = in_air, .image = {12}, .start = &C::wjump_start},
        {.id = S::hurt, .name = "hurt", .event = in_air, .image = {46, 47, 48}, .time = Ticks{12, 18, 36},
         .start = &C::hurt_start, .wrap = &C::hurt_wrap, .then = S::fall},
        {.id = S::cast, .name = "cast", .event = on_ground, .image = {34, 35, 36, 18, 19, 19}, .time = cast_ticks,
         .start = &C::punch_start, .update = &C::cast_update, .then = S::stand},
        {.id = S::scast, .name = "scast", .event = on_ground, .image = {37, 38, 39, 22, 23, 23}, .time = cast_ticks,
         .start = &C::spunch_start, .update = &C::scast_update, .then = S::squat},
        {.id = S::acast, .name = "acast", .event = in_air, .image = {40, 41, 42, 26, 27, 27}, .time = cast_ticks,
         .start = &C::punch_start, .update = &C::acast_update, .wrap = &C::air_attack_end},
        {.id = S::shot, .name = "shot", .event = on_ground, .image = {28, 29, 28, 19, 19}, .time = shot_ticks,
         .start = &C::punch_start, .update = &C::shot_update, .then = S::stand},
        {.id = S::sshot, .name = "sshot", .event = on_ground, .image = {30, 31, 30, 23, 23}, .time = shot_ticks,
         .start = &C::spunch_start, .update = &C::sshot_update, .then = S::squat},
        {.id = S::ashot, .name = "ashot", .event = in_air, .image = {32, 33, 32, 27, 27}, .time = shot_ticks,
         .start = &C::punch_start, .update = &C::ashot_update, .wrap = &C::air_attack_end},
        {.id = S::leave, .name = "leave", .event = in_air, .image = {0}, .time = Ticks{16}, .start = &C::leave_start,
         .wrap = &C::leave_wrap},
        {.id = S::back, .name = "back", .event = in_air, .image = {0}, .time = Ticks{16}, .start = &C::back_start,
         .wrap = &C::back_wrap},
    };
    // clang-format on
    return &table;
}

void o_corvel::on_user_event(int number) {
    if (number == on_ground) ground_control();
    else if (number == in_air) air_control();
}

// ---- the hero's methods ----

bool o_corvel::check_wall() {
    // Looks 2 pixels past the hero's side, in the facing direction only, over the height from y up
    // to y - hh. On a hit x is moved so that the side touches the wall: with hw 5 and a left edge
    // at 100, x becomes 95. After true the caller must stop for this step, since the hero now
    // clings.
    Instance* w;
    if (gt(image_xscale, 0)) {
        w = coll_rect(*this, x, y, x + hw + 2, y - hh, obj::o_wall);
        if (w) x = w->bbox_left() - hw;
    } else {
        w = coll_rect(*this, x - hw - 2, y, x, y - hh, obj::o_wall);
        if (w) x = w->bbox_right() + hw;
    }
    if (!w) return false;
    deact_hitbox(*this);
    anim_switch(*this, S::wall);
    return true;
}

void o_corvel::use_vice(int pose) {
    GameGlobals& g = globals();
    // This only tests the price: sub-weapon 2 needs 3 ammo, and with 2 the call returns and the
    // current pose goes on.
    if (lt(g.ammo[n], g.vice[n] + 1)) return;  // sub-weapon v costs v + 1, paid when it leaves the hand
    if (pose < 0 || pose > 2) return;
    // Sub-weapon 1, the missile, is fired from the shooting poses; 0 and 2 are thrown.
    static constexpr S shoot[3] = {S::shot, S::sshot, S::ashot};
    // Both tables are indexed by pose: 0 standing, 1 squatting, 2 in the air. The range check
    // above guards them.
    static constexpr S cast[3] = {S::cast, S::scast, S::acast};
    mask_index = pose == 1 ? spr_mask_hero_low : spr_mask_hero;
    const int v = int(g.vice[n]);
    if (v == 1) {
        anim_switch_force(*this, shoot[pose]);
    } else {
        // The clamp keeps an unexpected number inside the list: 3 would throw entry 2.
        wpnblt = wblt[std::clamp(v, 0, 2)];
        anim_switch_force(*this, cast[pose]);
    }
}

void o_corvel::get_hurt(double damage) {
    if (!alive()) return;  // a second blow in the step of the hero's death
    GameGlobals& g = globals();
    g.hp[n] -= damage;
    // A blow that leaves no health skips the level count below and goes straight to removal.
    if (gt(g.hp[n], 0)) {
        anim_switch(*this, S::hurt);
        if (gt(g.lv[n], 0)) {
            // The fifth blow taken at a level costs the level.
            if (gt(g.endu[n] + 1, 4)) {
                g.endu[n] = 0;
                g.lv[n] -= 1;
            } else {
                // endu thus stays between 0 and 4 here. With endu 4 and level 2, the next blow
                // gives endu 0 and level 1. At level 0 nothing is counted, and a full item gauge
                // also sets endu back to 0.
                g.endu[n] += 1;
            }
        }
        return;
    }
    // The effect takes the hero's position and facing, so it is created before the hero is
    // removed.
    create<o_eft00>(x, y)->init(image_xscale);
    deact_hitbox(*this);
    remove_hero();
}

void o_corvel::drop_die() {
    if (!alive()) return;
    // Death by falling ignores the remaining health and shows neither the hurt state nor the
    // effect of get_hurt.
    globals().hp[n] = 0;
    deact_hitbox(*this);
    if (!remove_hero()) play_sound(snd_hurt, 3);
}

// ---- ground control ----

void o_corvel::brake(double rate) {
    if (is_zero(xspd)) return;
    // The speed shrinks towards zero and cannot change sign: -3 at rate 1 becomes -2, and 0.5 at
    // rate 1 becomes 0. The dashes rely on reaching zero, as that is what ends them.
    xspd = sign(xspd) * std::max(0.0, std::fabs(xspd) - rate);
}

void o_corvel::ground_control() {
    // These three checks come before the state's own rule, so a ledge, a jump or a dash can break
    // off any ground state, attacks included. Each returns at once, and move_x waits for the next
    // step.
    if (!on_land(*this)) {
        y += 1;
        // Allows the dash that air_control grants only while double_ is 1.
        double_ = 1;
        force = 0;
        anim_switch(*this, S::fall);
        return;
    }
    if (jp1) {
        yspd = jump_spd;
        // Clears a hang left over from an earlier jump, which would hold gravity back at the start
        // of this one.
        hang_time = 0;
        double_ = 1;
        play_sound(snd_jump, 1);
        anim_switch(*this, S::jump);
        return;
    }
    if (rs && !anim_is(*this, S::rush)) {
        create_shadow();
        anim_switch(*this, S::rush);
        return;
    }
    ground_rule();
    move_x(*this);
}

void o_corvel::ground_chain(int after) {
    // The direction held now picks the next attack, so a standing punch can lead into a squatting
    // one. Until anim_index has passed `after`, presses are dropped and the hero just slows down.
    const bool low = yi == 1;
    if (at && anim_index > after) anim_switch_force(*this, low ? S::spunch : S::punch);  // the same punch restarts
    else if (wp && anim_index > after) use_vice(low ? 1 : 0);
    else brake(acc);
}

void o_corvel::ground_rule() {
    // The order of the tests is the priority: a sub-weapon beats a punch, a punch beats squatting,
    // and squatting beats walking. In ground_chain and in the air the punch comes first instead.
    if (anim_is(*this, S::stand, S::stand2, S::stand3, S::walk, S::land)) {
        if (wp) {
            use_vice(0);
        } else if (at) {
            anim_switch(*this, S::punch);
        } else if (yi == 1) {
            anim_switch(*this, S::squat);
        } else if (xi != 0) {
            // The facing flips at once but the speed changes by acc per step, so a hero who turns
            // round slides backwards until xspd crosses zero.
            image_xscale = xi;
            xspd += xi * acc;
            // Also cuts speed carried over from the air or a dash.
            if (gt(std::fabs(xspd), walk_spd)) xspd = sign(xspd) * walk_spd;
            anim_switch(*this, S::walk);
        } else {
            brake(acc);
            // Only the walk needs a switch. The standing states and the landing run on, or they
            // would restart on every idle step.
            if (anim_is(*this, S::walk)) anim_switch(*this, S::stand2);
        }
    } else if (anim_is(*this, S::squat)) {
        // Standing up is tested first, so an attack pressed in the step that releases down is not
        // acted on in that step.
        if (yi != 1) {
            anim_switch(*this, S::stand3);
        } else if (wp) {
            use_vice(1);
        } else if (at) {
            anim_switch(*this, S::spunch);
        } else {
            if (xi != 0) image_xscale = xi;  // turns without walking
            brake(acc);
        }
    } else if (anim_is(*this, S::rush)) {
        // The dash has no time in its row: it lasts until braking has used up the speed, and
        // attacks are not read meanwhile.
        brake(rush_acc);
        if (is_zero(xspd)) anim_switch(*this, S::stand2);
    } else if (anim_is(*this, S::punch, S::spunch)) {
        ground_chain(2);
    } else if (anim_is(*this, S::cast, S::scast)) {
        ground_chain(4);
    } else if (anim_is(*this, S::shot, S::sshot)) {
        ground_chain(3);
    }
    // "asquat": only falling, jumping and dashing.
}

// ---- air control ----

void o_corvel::air_control() {
    if (anim_is(*this, S::leave)) {
        // Over the state's 16 ticks the two copies that on_draw paints drift about 16 pixels to
        // either side and lose about 0.8 opacity. The return below runs the same values backwards.
        sx += 1;
        image_alpha -= 0.05;
        return;
    }
    if (anim_is(*this, S::back)) {
        sx -= 1;
        image_alpha += 0.05;
        return;
    }
    if (anim_is(*this, S::appear)) {
        // The drop-in passes through walls and platforms.
        x += lengthdir_x(6, 275);
        y += lengthdir_y(6, 275);
        // The hero drops 6 pixels a step, almost straight down and slightly to the right. The
        // radius equals that step, so a hero coming in along this line cannot jump over the start
        // point, and the snap removes the remainder.
        if (le(point_distance(x, y, xstart, ystart), 6)) {
            x = xstart;
            y = ystart;
            anim_switch(*this, S::asquat);
        }
        return;
    }
    air_gravity();
    // While force is 1, air_chain leaves xspd alone; the hold ends once the hero really falls.
    if (force == 1 && gt(yspd, 0)) force = 0;
    const bool hurt = anim_is(*this, S::hurt);
    if (rs && !anim_is(*this, S::arush) && !hurt && double_ == 1) {
        create_shadow();
        anim_switch(*this, S::arush);
        return;
    }
    // This runs after the dash, so a dash pressed in the same step wins. With no wall in reach the
    // press goes on to air_rule, where it cuts an air dash short.
    if (jp1 && !hurt && check_wall()) return;
    air_rule();
    move_x(*this);
    air_landing();
}

void o_corvel::air_gravity() {
    // hang_time 0 means gravity is active; any other value is the last time at which the hang
    // still holds.
    if (is_zero(hang_time)) {
        // The old speed is kept to notice the change of sign: a step from -0.1 to 0.2 counts as
        // the top, and the 0.2 is dropped.
        const double rising = yspd;
        if (lt(yspd, 0) && !jp && !anim_is(*this, S::hurt))
            yspd = std::min(yspd + jump_grav, max_fall);  // a released jump is cut short
        else if (!anim_is(*this, S::arush)) yspd = std::min(yspd + grav, max_fall);
        if (lt(rising, 0) && ge(yspd, 0)) {
            // The top of the rise: the hero hangs there for this step and three more.
            yspd = 0;
            // With the top at time 100 this stores 102. Times 101 and 102 do nothing, 103 clears
            // the value but adds no gravity yet, and 104 is the first step of the fall.
            hang_time = globals().time + 2;
        }
    } else if (lt(hang_time, globals().time)) {
        hang_time = 0;
    }
}

void o_corvel::steer() {
    if (xi != 0) {
        // Unlike the walk, this sets full speed at once, and letting go stops the hero in the air.
        image_xscale = xi;
        xspd = xi * walk_spd;
    } else {
        xspd = 0;
    }
}

void o_corvel::air_chain(int after) {
    // An attack in the air can drift backwards, as only the speed follows the input, and not while
    // force holds it.
    if (force == 0) xspd = xi * walk_spd;                               // the facing stays
    if (at && anim_index > after) anim_switch_force(*this, S::apunch);  // an air punch restarts
    else if (wp && anim_index > after) use_vice(2);
}

void o_corvel::air_rule() {
    if (anim_is(*this, S::jump, S::fall, S::fall2)) {
        // Only the jump changes to the fall here. Without this test "fall2" would be thrown back
        // to "fall" in every falling step.
        const bool rising = anim_is(*this, S::jump);
        steer();
        if (at) anim_switch(*this, S::apunch);
        else if (wp) use_vice(2);
        else if (rising && gt(yspd, 0)) anim_switch(*this, S::fall);
    } else if (anim_is(*this, S::wjump)) {
        // No steering in the kick.
        if (at) anim_switch(*this, S::apunch);
        else if (wp) use_vice(2);
        else if (gt(yspd, 0)) anim_switch(*this, S::fall);
    } else if (anim_is(*this, S::arush)) {
        if (jp1) {
            // The dash may have left some vertical speed, so the fall starts from rest.
            yspd = 0;
            anim_switch(*this, S::fall);
        } else {
            brake(rush_acc);
            if (is_zero(xspd)) anim_switch(*this, S::fall);
        }
    } else if (anim_is(*this, S::apunch)) {
        air_chain(2);
    } else if (anim_is(*this, S::acast)) {
        air_chain(4);
    } else if (anim_is(*this, S::ashot)) {
        air_chain(3);
    }
    // "hurt": the hero keeps its knock-back speed.
}

void o_corvel::air_landing() {
    // Read before move_y, which may change yspd on landing; the choice of landing pose below needs
    // the speed of impact.
    const double falling = yspd;
    if (!move_y(*this)) return;
    deact_hitbox(*this);  // an air punch's hitbox closes
    if (anim_is(*this, S::hurt)) {
        miss = 0;
        // A landing at time 200 sets 275, and until then shown makes the hero flicker.
        miss_time = globals().time + 75;
    }
    // A held direction skips the landing pose. Otherwise an impact above 3 plays the crouched
    // landing, and a softer one goes straight to standing.
    if (xi != 0) anim_switch(*this, S::walk);
    else if (gt(falling, 3)) anim_switch(*this, S::land);
    else anim_switch(*this, S::stand);
}

// During the hang yspd is 0, so an attack that ends there goes on into the fall.
void o_corvel::air_attack_end() { anim_switch(*this, lt(yspd, 0) ? S::jump : S::fall); }

// ---- drawing ----

o_corvel::FrameShift o_corvel::frame_shift(double frame) {
    const int f = int(std::floor(frame));
    // The shift applies to whole frame numbers only: 17 moves 2 pixels forward, while 17.5 is
    // drawn as frame 17 without a shift.
    if (!eq(frame, f)) return {};
    switch (f) {
    case 6:
    case 7:
    case 9:
    case 10: return {0, -1};  // the walk's planted foot
    case 17:
    case 21:
    case 30:
    case 36:
    case 39: return {2, 0};  // reaching frames
    case 28: return {1, 0};
    default: return {};
    }
}

bool o_corvel::shown() const { return !(lt(globals().time, miss_time) && less_time(3, 1)); }

void o_corvel::on_draw() {
    if (!shown()) return;
    const double frame = std::floor(image_index);
    if (anim_is(*this, S::leave, S::back)) {
        // The offsets mirror each other, so the copies meet in a single figure when sx is 0.
        draw_spr(*this, sprite_index, frame, x + image_xscale * sx, y);
        draw_spr(*this, sprite_index, frame, x - image_xscale * sx, y);
        return;
    }
    const FrameShift d = frame_shift(image_index);
    draw_spr(*this, sprite_index, frame, x + image_xscale * d.dx, y + d.dy);
}

void o_corvel::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("double", double_)("force", force)("walk_spd", walk_spd)("acc", acc)("jump_spd", jump_spd);
    out("jump_grav", jump_grav)("grav", grav)("rush_spd", rush_spd)("rush_acc", rush_acc);
    out("wblt", wblt)("pblt", pblt)("wpnblt", wpnblt)("sx", sx);
}

TB_REGISTER_OBJECT(o_corvel)

}  // namespace tb
