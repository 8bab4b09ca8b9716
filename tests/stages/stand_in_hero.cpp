/*
 * Turns the controls a test holds into a hero's movement, driven by animation states. on_step
 * derives presses from the held and previous controls, then updates the animation; the states
 * carry the numbers 2, 3 and 4 that on_user_event sorts into ground, air and wall. The control
 * methods switch animations, and the start callbacks set the speeds for dashes and wall kicks, so
 * speed and animation change together.
 */
#include "stand_in_hero.h"

#include <algorithm>
#include <cmath>
#include "controllers/o_stage.h"
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb::test {

namespace {

// Slows v towards zero without crossing it: 4.2 less 0.16 gives 4.04, while 0.1 less 0.16 gives 0,
// not -0.06.
void brake(double& v, double r) {
    if (!is_zero(v)) v = sign(v) * std::max(0.0, std::abs(v) - r);
}

}  // namespace

ClassEntry stand_in_hero_class() {
    return {"o_player", "o_pausable", [] { return std::unique_ptr<Instance>(new StandInHero()); }, {}};
}

void StandInHero::on_create() {
    init_spd(*this);
    image_speed = 0;
    anim_init(*this);
    set_mask(*this, spr_mask_hero, 5, 27);
    auto still = [](int event, int frame) { return AnimState{event, {frame}, std::nullopt, nullptr, nullptr}; };
    for (const char* s : {"stand", "walk", "rush"}) anim_add(*this, s, still(2, 0));
    for (const char* s : {"jump", "arush", "wjump"}) anim_add(*this, s, still(3, 12));
    anim_add(*this, "fall", still(3, 14));
    anim_add(*this, "land", {2, {5}, std::vector<int>{8}, nullptr, [this](int) { anim_switch(*this, "stand"); }});
    anim_add(*this, "asquat", {2, {5}, std::vector<int>{30}, nullptr, [this](int) { anim_switch(*this, "stand"); }});
    // The start callback lifts the hero 128 pixels away from its creation point; air_control
    // brings it back along the opposite angle, 275.
    anim_add(*this, "appear", {3, {13}, std::nullopt,
                               [this] {
                                   x += lengthdir_x(128, 95);
                                   y += lengthdir_y(128, 95);
                               },
                               nullptr});
    // Turns away from the wall before switching, because the start of wjump kicks along the new
    // facing.
    anim_add(*this, "wall", {4, {43}, std::vector<int>{15}, nullptr, [this](int i) {
                                 if (i != 0) return;
                                 image_xscale = -image_xscale;
                                 anim_switch(*this, "wjump");
                             }});
    anim_map["jump"].start = anim_map["fall"].start = [this] {
        if (xi != 0) image_xscale = xi;
        force = 0;
    };
    anim_map["rush"].start = anim_map["arush"].start = [this] { rush_start(); };
    anim_map["wjump"].start = [this] {
        force = 1;
        // Holding back towards the wall weakens the kick: after a wall on the right the facing is
        // -1, so holding right gives -1 and otherwise -1.5.
        xspd = image_xscale * (xi == -image_xscale ? 1 : walk_spd);
        yspd = jump_spd;
        hang_time = 0;
    };
}

void StandInHero::rush_start() {
    if (xi != 0) image_xscale = xi;
    hang_time = 0;
    yspd = 0;
    // Spends the air dash. Only a ground jump or walking off an edge sets this back to 1; a wall
    // kick does not.
    double_ = 0;
    force = 0;
    xspd = image_xscale * rush_spd;
}

// The player base's Step.
void StandInHero::on_step() {
    xi = jp = jp1 = rs = 0;
    const o_stage* stage = stage_ctrl();
    if (!stage || stage->lock == 0) {
        xi = held.xi;
        jp = held.jump;
        jp1 = held.jump && !last_.jump;
        rs = held.dash && !last_.dash;
    }
    // Recorded even while the stage is locked, so a button held through the lock does not count as
    // a new press when it ends.
    last_ = held;
    if (y > cam_y() + 268) {
        instance_destroy(*this);
        return;
    }
    anim_update(*this);
    x_in_cam(*this, 8);
    y = std::max(y, cam_y() + 8);
}

void StandInHero::on_user_event(int number) {
    if (number == 2) ground_control();
    else if (number == 3) air_control();
    // 4: clinging to a wall does nothing.
}

void StandInHero::ground_control() {
    if (!on_land(*this)) {
        y += 1;
        double_ = 1;
        force = 0;
        anim_switch(*this, "fall");
        return;
    }
    // Tested before the dash, so pressing both in one step jumps.
    if (jp1) {
        yspd = jump_spd;
        hang_time = 0;
        double_ = 1;
        anim_switch(*this, "jump");
        return;
    }
    if (rs && anim != "rush") {
        anim_switch(*this, "rush");
        return;
    }
    if (anim == "rush") {
        // From 4.2 at 0.16 a step, the 27th brake reaches zero and ends the dash.
        brake(xspd, rush_acc);
        if (is_zero(xspd)) anim_switch(*this, "stand");
    } else if (anim != "asquat") {
        if (xi != 0) {
            image_xscale = xi;
            // With both constants at 1.5 a standing hero is at full speed at once, while turning
            // from -1.5 passes through 0 for one step.
            xspd += xi * acc;
            if (std::abs(xspd) - walk_spd > epsilon) xspd = sign(xspd) * walk_spd;
            anim_switch(*this, "walk");
        } else {
            brake(xspd, acc);
            if (anim == "walk") anim_switch(*this, "stand");
        }
    }
    move_x(*this);
}

void StandInHero::air_control() {
    if (anim == "appear") {
        x += lengthdir_x(6, 275);
        y += lengthdir_y(6, 275);
        // From 128 pixels at 6 a step, 20 steps leave 8 and the 21st leaves 2, so the hero snaps
        // to its exact creation point.
        if (point_distance(x, y, xstart, ystart) <= 6) {
            x = xstart;
            y = ystart;
            anim_switch(*this, "asquat");
        }
        return;
    }
    const double time = globals().time;
    if (is_zero(hang_time)) {
        const double saved = yspd;
        // Releasing jump while rising swaps 0.2 for 1.0: from -4.6 the rise ends in 5 steps
        // instead of about 23. An air dash gets no gravity.
        if (lt(yspd, 0) && !jp) yspd = std::min(yspd + jump_grav, 6.0);
        else if (anim != "arush") yspd = std::min(yspd + grav, 6.0);
        // At the apex the speed is held at 0, and gravity stays off until hang_time has passed and
        // been cleared.
        if (lt(saved, 0) && ge(yspd, 0)) {
            yspd = 0;
            hang_time = time + 2;
        }
    } else if (lt(hang_time, time)) {
        hang_time = 0;
    }
    if (force == 1 && gt(yspd, 0)) force = 0;
    if (rs && anim != "arush" && double_ == 1) {
        anim_switch(*this, "arush");
        return;
    }
    if (jp1 && check_wall()) return;
    auto steer = [&] {
        if (xi != 0) {
            image_xscale = xi;
            xspd = xi * walk_spd;
        } else {
            xspd = 0;
        }
    };
    if (anim == "jump") {
        steer();
        if (gt(yspd, 0)) anim_switch(*this, "fall");
    } else if (anim == "fall") {
        steer();
    } else if (anim == "wjump") {
        // No steering here, so the kick's speed lasts until the hero starts to fall.
        if (gt(yspd, 0)) anim_switch(*this, "fall");
    } else if (anim == "arush") {
        if (jp1) {
            yspd = 0;
            anim_switch(*this, "fall");
        } else {
            brake(xspd, rush_acc);
            if (is_zero(xspd)) anim_switch(*this, "fall");
        }
    }
    move_x(*this);
    // Taken before move_y, so the landing is chosen by the speed of the fall: above 3 gives
    // "land", unless a direction is held.
    const double saved = yspd;
    if (move_y(*this)) {
        anim_switch(*this, xi != 0 ? "walk" : gt(saved, 3) ? "land" : "stand");
    }
}

bool StandInHero::check_wall() {
    const bool right = image_xscale > 0;
    // Probes from the hero's centre to 2 pixels past its side, on the facing side only. With x =
    // 100 and hw = 5, facing right covers 100 to 107; a wall starting at 106 then puts x at 101,
    // touching it.
    const double x1 = right ? x : x - hw - 2, x2 = right ? x + hw + 2 : x;
    Instance* wall = coll_rect(*this, x1, y - hh, x2, y, obj::o_wall);
    if (!wall) return false;
    x = right ? wall->bbox_left() - hw : wall->bbox_right() + hw;
    anim_switch(*this, "wall");
    return true;
}

}  // namespace tb::test
