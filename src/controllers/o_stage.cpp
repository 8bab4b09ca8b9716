#include "controllers/o_stage.h"

#include <algorithm>
#include <string>
#include "controllers/hud.h"
#include "controllers/o_input.h"
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/builtins.h"

namespace tb {

namespace {

// One axis of the camera as the following sees it.
struct Axis {
    double zone_lo, zone_hi;  // dead zone, in view coordinates
    double size;              // the view's extent on this axis
    double lead;              // nearest the partner may come to the low edge when the camera advances
};

struct Move {
    double pos;  // where the hero is now
    double d;    // how far it went since the last End Step
};

// A lone hero: pushed along beyond the zone, caught up with while standing outside it.
double follow_one(const Axis& a, double c, Move h) {
    if (gt(h.d, 0) && gt(h.pos, c + a.zone_hi)) return c + h.d;
    if (lt(h.d, 0) && lt(h.pos, c + a.zone_lo)) return c + h.d;
    if (is_zero(h.d)) {
        if (gt(h.pos, c + a.zone_hi)) return std::min(h.pos - a.zone_hi, c + o_stage::catch_up);
        if (lt(h.pos, c + a.zone_lo)) return std::max(h.pos - a.zone_lo, c - o_stage::catch_up);
    }
    return c;
}

// Two heroes: either may push the camera, but never so far that the other
// leaves the view; no catch-up. Symmetric in the two heroes.
double follow_two(const Axis& a, double c, Move h1, Move h2) {
    auto beyond_hi = [&](double pos) { return gt(pos, c + a.zone_hi); };
    auto beyond_lo = [&](double pos) { return lt(pos, c + a.zone_lo); };
    // Advancing by d, the camera's low edge stays `lead` short of the partner.
    auto advance = [&](double d, double partner) { return std::min(partner - a.lead, c + d); };
    // Retreating by d, its high edge stays the edge margin beyond the partner.
    auto retreat = [&](double d, double partner) { return std::max(partner + o_stage::edge_margin - a.size, c + d); };

    const bool still1 = is_zero(h1.d), still2 = is_zero(h2.d);
    if (still1 && still2) return c;
    if (still1 || still2) {
        const Move& m = still1 ? h2 : h1;
        const Move& s = still1 ? h1 : h2;
        if (beyond_hi(m.pos) && gt(m.d, 0)) return advance(m.d, s.pos);
        if (beyond_lo(m.pos) && lt(m.d, 0)) return retreat(m.d, s.pos);
        return c;
    }
    if (gt(h1.d, 0) && gt(h2.d, 0)) {
        if (beyond_hi(h1.pos)) return beyond_hi(h2.pos) ? c + std::max(h1.d, h2.d) : advance(h1.d, h2.pos);
        if (beyond_hi(h2.pos)) return advance(h2.d, h1.pos);
        return c;
    }
    if (lt(h1.d, 0) && lt(h2.d, 0)) {
        if (beyond_lo(h1.pos)) return beyond_lo(h2.pos) ? c + std::min(h1.d, h2.d) : retreat(h1.d, h2.pos);
        if (beyond_lo(h2.pos)) return retreat(h2.d, h1.pos);
        return c;
    }
    // Apart or together from opposite sides: the push to the left is judged
    // against the camera the push to the right has already moved.
    const Move& r = gt(h1.d, 0) ? h1 : h2;
    const Move& l = gt(h1.d, 0) ? h2 : h1;
    if (beyond_hi(r.pos)) c = advance(r.d, l.pos);
    if (beyond_lo(l.pos)) c = retreat(l.d, r.pos);
    return c;
}

int hero_object(const World& w) {
    const int n = w.objects().find("o_player");
    if (n < 0) fatal("object o_player does not exist");
    return n;
}

Actor& hero_at(const World& w, int object, int i) {
    auto* h = dynamic_cast<Actor*>(w.find(object, i));
    if (!h) fatal("a hero (o_player) is not an actor");
    return *h;
}

// A hero's entry in px / py.
int slot(const Actor& h) {
    if (h.n != 0 && h.n != 1) fatal("hero with player number " + std::to_string(h.n));
    return h.n;
}

}  // namespace

void o_stage::on_create() {
    GameGlobals& g = globals();
    g.play = 1;
    depth = -50;
    step = 0;
    alpha = 0;
    quake = 0;
    min_x = 0;
    min_y = 0;
    max_x = room_width() - view_w;
    max_y = room_height() - view_h;
    cmin_x = 160;
    cmax_x = 240;
    cmin_y = 96;
    cmax_y = 160;
    px = {-1, -1};
    py = {-1, -1};
    lock = 0;
    auto_ = 0;
    ammo_add = 20;
    lv_add = 0;
    g.back_room = room();
    po = {obj::o_corvel, obj::o_corvel2};
    // A player who withdrew in the last room takes part again.
    g.leave = {0, 0};
}

void o_stage::set_quake(int t) {
    quake = 1;
    vx = cam_x();
    vy = cam_y();
    if (t > 0) alarm[quake_alarm] = t;
}

Actor& o_stage::make_hero(int n, double x, double y, double facing, const std::string& anim) {
    Instance* made = create(x, y, po[n]);
    auto* hero = dynamic_cast<Actor*>(made);
    if (!hero) fatal("hero object " + world().objects().name(po[n]) + " is not an actor");
    hero->n = n;
    hero->image_xscale = facing;
    anim_switch_named(*hero, anim);
    return *hero;
}

void o_stage::player_born(double x, double y, double dir, const std::string& anim) {
    GameGlobals& g = globals();
    for (int i = 0; i <= g.last_player(); ++i) {
        // A hero who died in two-player mode comes back with 5 health.
        if (le(g.hp[i], 0)) g.hp[i] = 5;
        make_hero(i, x - dir * i * hero_gap, y, dir, anim);
    }
}

void o_stage::follow_heroes(double& cx, double& cy) {
    const Axis ax{cmin_x, cmax_x, view_w, edge_margin};
    const Axis ay{cmin_y, cmax_y, view_h, top_margin};
    const World& w = world();
    const int hero = hero_object(w);
    const int count = w.count(hero);
    if (count == 1) {
        Actor& h = hero_at(w, hero, 0);
        const int i = slot(h);
        cx = follow_one(ax, cx, {h.x, h.x - px[i]});
        cy = follow_one(ay, cy, {h.y, h.y - py[i]});
        px[i] = h.x;
        py[i] = h.y;
    } else if (count == 2) {
        Actor& h1 = hero_at(w, hero, 0);
        Actor& h2 = hero_at(w, hero, 1);
        const int i1 = slot(h1), i2 = slot(h2);
        cx = follow_two(ax, cx, {h1.x, h1.x - px[i1]}, {h2.x, h2.x - px[i2]});
        cy = follow_two(ay, cy, {h1.y, h1.y - py[i1]}, {h2.y, h2.y - py[i2]});
        px[i1] = h1.x;
        py[i1] = h1.y;
        px[i2] = h2.x;
        py[i2] = h2.y;
    }
}

void o_stage::on_end_step() {
    if (quake == 1) cam_set_pos(vx, vy);
    double cx = cam_x(), cy = cam_y();
    if (auto_ == 0) follow_heroes(cx, cy);
    qx = 0;
    qy = 0;
    if (quake == 1) {
        vx = cx;
        vy = cy;
        qx = random_range(-2, 2);
        qy = random_range(-2, 2);
        cx += qx;
        cy += qy;
    }
    // The range moves with the offset, so the shake shows at a bound too.
    // Crossed bounds (a room smaller than the view) give the upper one.
    cx = clamp(cx, min_x + qx, max_x + qx);
    cy = clamp(cy, min_y + qy, max_y + qy);
    cam_set_pos(cx, cy);
    check_rejoin();
}

// A withdrawn player holds Up and presses Change to come back beside the other hero.
void o_stage::check_rejoin() {
    GameGlobals& g = globals();
    const World& w = world();
    const int hero = hero_object(w);
    if (g.two != 1 || g.play != 1 || lock != 0 || w.count(hero) != 1) return;
    const o_input* in = input_ctrl();
    if (!in) return;
    for (int i = 0; i < 2; ++i) {
        if (!in->up(i) || !in->change(i) || !eq(g.leave[i], 1)) continue;
        const Actor& partner = hero_at(w, hero, 0);
        make_hero(i, partner.x, partner.y, partner.image_xscale, "back");
        return;
    }
}

void o_stage::on_draw() { draw_hud(); }

void o_stage::on_draw_gui() { draw_black(alpha); }

void o_stage::on_alarm(int index) {
    if (index == quake_alarm) {
        quake = 0;
        cam_set_pos(vx, vy);
    } else if (index == restart_alarm) {
        if (o_game* game = game_ctrl()) game->reset_attr();
        room_goto(room());
    }
}

void o_stage::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("step", step)("alpha", alpha)("quake", quake);
    out("min_x", min_x)("min_y", min_y)("max_x", max_x)("max_y", max_y);
    out("cmin_x", cmin_x)("cmax_x", cmax_x)("cmin_y", cmin_y)("cmax_y", cmax_y);
    out("px", px)("py", py)("lock", lock)("auto", auto_)("ammo_add", ammo_add)("lv_add", lv_add);
    out("po", po)("vx", vx)("vy", vy)("qx", qx)("qy", qy);
}

TB_REGISTER_OBJECT(o_stage)

}  // namespace tb
