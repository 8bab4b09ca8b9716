/*
 * Turns route commands into one set of controls per step and drives the world with them. fly hands
 * each command to walk, air or phase, or waits, and all of them advance the world through step,
 * which presses, steps and then checks the hero. Errors come back as strings, empty for success,
 * with the outer calls adding their context in front. The hero and the section object are looked
 * up afresh, while the step count, the last controls and the phase marks carry over from one
 * command to the next.
 */
#include "pilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include "controllers/o_stage.h"
#include "player/o_player.h"
#include "core/common.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {

namespace {

constexpr double arrive = 0.75;  // half a walking step
constexpr int stuck_limit = 45;  // steps without moving while walking (a landing crouch is 30)
// Counts every pass of the loop in air, those spent on the ground before takeoff included.
constexpr int air_limit = 900;

// The dead zone keeps the hero from stepping back and forth across the target: from 100, a target
// of 100.75 gives 0 and one of 101 gives 1.
int toward(double from, double to) { return std::abs(to - from) > arrive ? (to > from ? 1 : -1) : 0; }

}  // namespace

const nlohmann::json& room_routes() {
    // Parsed on the first call only; the lambda returns its own copy of the routes, so they
    // outlive the parsed document.
    static const nlohmann::json routes = [] {
        const std::string path = std::string(TENEBRIX_SOURCE_DIR) + "/data/rooms/routes.json";
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + " is missing");
        return nlohmann::json::parse(in).at("routes");
    }();
    return routes;
}

Pilot::Pilot(World& world, std::function<void(const Controls&)> press) : world_(world), press_(std::move(press)) {
    const char* t = std::getenv("TENEBRIX_ROUTE_TRACE");
    // Unset, empty or starting with 0 leaves tracing off.
    trace = t && *t && *t != '0';
}

Actor* Pilot::hero() const {
    Actor* found = nullptr;
    world_.with(obj::o_player, [&](Instance& i) {
        auto* a = dynamic_cast<Actor*>(&i);
        if (a && a->n == 0) found = a;
    });
    return found;
}

std::string Pilot::where() const {
    std::ostringstream s;
    if (const Actor* h = hero()) s << " (hero at " << h->x << ", " << h->y << " in \"" << h->anim << "\"";
    else s << " (no hero";
    if (const o_stage* st = stage_ctrl()) s << ", phase " << st->step;
    s << ", step " << steps_ << ")";
    return s.str();
}

// Also false when there is no hero, so callers that must tell that from being airborne check
// hero() first.
bool Pilot::grounded() const {
    const auto* h = dynamic_cast<const o_player*>(hero());
    return h && h->grounded_state();
}

bool Pilot::touching_wall_ahead() const {
    const Actor* h = hero();
    const bool right = h->image_xscale > 0;
    // Reaches from the hero's middle to 2 pixels past the side it faces: at x 100 with hw 5,
    // facing right, 100 to 107. The hero must exist.
    const double x1 = right ? h->x : h->x - h->hw - 2, x2 = right ? h->x + h->hw + 2 : h->x;
    return coll_rect(*h, x1, h->y - h->hh, x2, h->y, obj::o_wall) != nullptr;
}

std::string Pilot::step(const Controls& c) {
    press_(c);
    world_.step();
    ++steps_;
    last_ = c;
    const Actor* h = hero();
    if (trace)
        std::fprintf(stderr, "%ld: xi %d jump %d dash %d -> %s\n", steps_, c.xi, int(c.jump), int(c.dash),
                     where().c_str());
    if (!h) return "the hero is gone" + where();
    // The box is drawn in by a pixel on each side, so a hero standing flush against a wall does
    // not count as inside it.
    if (collision_rectangle(h->x - h->hw + 1, h->y - h->hh + 1, h->x + h->hw - 1, h->y - 1, obj::o_wall, false, true,
                            *h))
        return "the hero is inside a wall" + where();
    return "";
}

std::string Pilot::walk(double x) {
    double last_x = hero() ? hero()->x : 0;
    int still = 0;
    for (int i = 0; i < 4000; ++i) {
        const Actor* h = hero();
        if (!h) return "the hero is gone" + where();
        // The exit has taken the controls: the walk ends where the section stopped it.
        if (const o_stage* st = stage_ctrl(); st && st->lock == 1) return "";
        if (!grounded()) return "walking to x " + std::to_string(x) + ", the hero left the ground" + where();
        const int xi = toward(h->x, x);
        // Being near x is not enough: a hero still moving could slide past, so neutral steps go on
        // until its speed is zero too.
        if (xi == 0 && is_zero(h->xspd)) return "";
        if (auto err = step({xi, false, false}); !err.empty()) return err;
        // Only steps that press a direction without moving count, and they must be consecutive;
        // the 46th in a row fails the walk.
        still = std::abs(hero()->x - last_x) < 0.01 && xi != 0 ? still + 1 : 0;
        last_x = hero()->x;
        if (still > stuck_limit) return "walking to x " + std::to_string(x) + ", the hero is blocked" + where();
    }
    return "walking to x " + std::to_string(x) + " takes too long" + where();
}

// Every move through the air: a jump (dash_at < 0, !kick), a drop (delay < 0), a dash
// jump, a wall-kick climb. Ends on landing, on the surface at `top`, and walks to x.
std::string Pilot::air(double x, double top, int delay, int dash_at, bool kick) {
    const bool drop = delay < 0;
    std::string what = std::string(kick           ? "kick"
                                   : drop         ? "drop"
                                   : dash_at >= 0 ? "dash"
                                                  : "jump") +
                       " to (" + std::to_string(int(x)) + ", " + std::to_string(int(top)) + ")";
    if (!grounded()) return what + " from the air" + where();
    if (last_.jump)  // a press needs the button up first
        if (auto err = step({0, false, false}); !err.empty()) return err;
    int airborne = -1;  // steps in the air
    for (int i = 0; i < air_limit; ++i) {
        const Actor* h = hero();
        if (!h) return what + ": the hero is gone" + where();
        const bool ground = grounded();
        // Ground means landing only once the hero has left it; before that, airborne is -1 and the
        // hero is still taking off.
        if (airborne >= 0 && ground) break;
        if (airborne < 0 && !ground) airborne = 0;
        Controls c;
        if (airborne < 0) {
            // Taking off.
            if (drop) {
                c.xi = toward(h->x, x);
                if (c.xi == 0) return what + ": nothing to drop from on the way" + where();
            } else {
                c.jump = true;
                c.xi = kick ? int(h->image_xscale) : delay > 0 ? 0 : toward(h->x, x);
            }
        } else if (kick) {
            // A hero standing on the surface has y = top - 1, and this asks for over 2 pixels
            // more: with top 100, y must be below 97. Until then the hero keeps pressing the way
            // it faces instead of steering over the surface.
            const bool high = h->y < top - 1 - 2;
            c.jump = true;
            if (h->anim == "wall") {
                c.xi = 0;  // clinging: the kick follows by itself
            } else {
                c.xi = high ? toward(h->x, x) : int(h->image_xscale);
                // At the top of each rise, grab the wall ahead: release, then press.
                if (ge(h->yspd, 0) && touching_wall_ahead()) c.jump = !last_.jump;
            }
        } else {
            c.jump = !drop;
            c.xi = airborne >= delay ? toward(h->x, x) : 0;
            if (airborne == dash_at) {
                c.dash = true;
                c.xi = toward(h->x, x);
            }
        }
        if (auto err = step(c); !err.empty()) return what + ": " + err;
        if (airborne >= 0) ++airborne;
    }
    const Actor* h = hero();
    if (!grounded()) return what + " does not come down" + where();
    // Standing puts the hero's y one pixel above the surface's top row, so a top of 208 expects y
    // 207.
    if (!eq(h->y, top - 1)) return what + " lands on another surface" + where();
    return walk(x);
}

std::string Pilot::phase(int k) {
    // The phase may be current already or arrive within three neutral steps; one already passed
    // fails at once.
    for (int i = 0; i < 4; ++i) {
        const o_stage* st = stage_ctrl();
        if (!st) return "no section object" + where();
        if (st->step == k) {
            const Actor* h = hero();
            marks_.push_back({k, {h ? h->x : 0, h ? h->y : 0}});
            return "";
        }
        if (st->step > k) return "phase " + std::to_string(k) + " was passed before its mark" + where();
        if (auto err = step({}); !err.empty()) return err;
    }
    return "phase " + std::to_string(k) + " is not reached" + where();
}

std::string Pilot::fly(const nlohmann::json& route) {
    for (const auto& cmd : route) {
        const std::string op = cmd.at(0);
        std::string err;
        if (op == "walk") err = walk(cmd.at(1));
        else if (op == "jump") err = air(cmd.at(1), cmd.at(2), cmd.at(3), -1, false);
        else if (op == "drop") err = air(cmd.at(1), cmd.at(2), -1, -1, false);
        else if (op == "dash") err = air(cmd.at(1), cmd.at(2), 0, cmd.at(3), false);
        else if (op == "kick") err = air(cmd.at(1), cmd.at(2), 0, -1, true);
        else if (op == "wait") {
            for (int i = 0, n = cmd.at(1); i < n && err.empty(); ++i) err = step({});
        } else if (op == "phase") err = phase(cmd.at(1));
        else err = "unknown route command " + op;
        if (!err.empty()) return cmd.dump() + ": " + err;
    }
    return "";
}

}  // namespace tb::stagetest
