#include "core/main.h"
#include <algorithm>
#include <cmath>
#include "core/camera.h"
#include "core/common.h"
#include "core/o_plat.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

// The platform the feet would come down on now: one touching the feet's row or
// the row below that the body does not already touch. Only the first platform
// the probe finds is judged.
Instance* landing_platform(const Body& self) {
    Instance* p = coll_rect(self, self.x - self.hw, self.y, self.x + self.hw, self.y + 1, obj::o_plat);
    if (!p) return nullptr;
    if (coll_rect(self, self.x - self.hw, self.y - self.hh, self.x + self.hw, self.y, p->id)) return nullptr;
    return p;
}

Hitbox* hitbox_of(const Actor& self) { return dynamic_cast<Hitbox*>(self.world().get(self.hitbox)); }

}  // namespace

// ---- movement ----

void set_mask(Body& self, int mask, double hw, double hh) {
    self.mask_index = mask;
    self.hw = hw;
    self.hh = hh;
}

void init_spd(Body& self) {
    self.xspd = 0;
    self.yspd = 0;
    self.xspd_ex = 0;
    self.xspd_rate = 1;
}

// The extra speed is added before scaling, so a rate of 0 stops both parts.
bool move_x(Body& self) { return move_x(self, (self.xspd + self.xspd_ex) * self.xspd_rate); }

bool move_x(Body& self, double spd) {
    if (is_zero(spd)) return false;
    // Probe at least a pixel ahead, so slow speeds still stop short of a wall.
    const double d = sign(spd) * std::max(std::fabs(spd), 1.0);
    const int w = obj::o_wall;
    const double top = self.y - self.hh, bottom = self.y;
    if (d > 0) {
        if (coll_rect(self, self.x, top, self.x + self.hw + d, bottom, w)) {
            // Snap to the whole pixel whose one-pixel probe meets the wall.
            self.x = std::floor(self.x);
            while (!coll_rect(self, self.x, top, self.x + self.hw + 1, bottom, w)) self.x += 1;
            return true;
        }
    } else {
        if (coll_rect(self, self.x - self.hw + d, top, self.x, bottom, w)) {
            self.x = std::ceil(self.x);
            while (!coll_rect(self, self.x - self.hw - 1, top, self.x, bottom, w)) self.x -= 1;
            return true;
        }
    }
    self.x += spd;
    return false;
}

bool move_y(Body& self) {
    if (is_zero(self.yspd)) return false;
    if (gt(self.yspd, 0)) {
        auto land = [&self](Instance& p) {
            self.y = p.y - 1;
            self.yspd = 0;
            return true;
        };
        // Whole pixels first, each after a landing test, then the fraction.
        double r = self.yspd;
        while (true) {
            r -= 1;
            if (lt(r, 0)) break;
            if (Instance* p = landing_platform(self)) return land(*p);
            self.y += 1;
        }
        r += 1;
        if (Instance* p = landing_platform(self)) return land(*p);
        self.y += r;
        return false;
    }
    // Rising: the band from the head's new row to one row below its present row.
    const double head = self.y - self.hh;
    if (Instance* w = coll_rect(self, self.x - self.hw, head + self.yspd, self.x + self.hw, head + 1, obj::o_wall)) {
        self.y = w->bbox_bottom() + self.hh;
        self.yspd = 0;
    } else {
        self.y += self.yspd;
    }
    return false;
}

bool on_land(const Body& self) {
    return coll_rect(self, self.x - self.hw, self.y + self.image_yscale, self.x + self.hw,
                     self.y + 4 * self.image_yscale, obj::o_plat) != nullptr;
}

bool pos_land(const Body& self, double side) {
    return self.world().position_meeting(self.x + self.hw * side, self.y + 4, obj::o_plat);
}

// ---- hitboxes ----

void act_hitbox(Actor& self, double dx, double dy, int sprite, double damage, double delay) {
    // Closing the old box first keeps the actor to one; otherwise its number would be overwritten
    // and the box left behind with no way to close it.
    deact_hitbox(self);
    Instance* inst = create(self.x + self.image_xscale * dx, self.y + self.image_yscale * dy, self.hb);
    auto* h = dynamic_cast<Hitbox*>(inst);
    if (!h) {
        // The wrong instance is already in the world, so it is removed before the error is raised.
        self.world().destroy(*inst);
        fatal("act_hitbox: " + self.world().objects().name(self.object_index) + "'s hitbox object " +
              self.world().objects().name(self.hb) + " is no hitbox");
    }
    // These fields are filled in after the hitbox's Create has run, so its Create cannot rely on
    // owner, damage or delay.
    self.hitbox = h->id;
    h->dx = dx;
    h->dy = dy;
    h->sprite_index = sprite;
    h->image_xscale = self.image_xscale;
    h->image_yscale = self.image_yscale;
    h->owner = self.id;
    h->n = self.n;
    h->ap = damage;
    h->delay = delay;
}

void sync_hitbox(Actor& self) {
    Hitbox* h = hitbox_of(self);
    if (!h) return;
    // The owner's present facing: the box swaps sides when the owner turns,
    // while its own scales keep the facing it was opened with.
    h->x = self.x + self.image_xscale * h->dx;
    h->y = self.y + self.image_yscale * h->dy;
}

void deact_hitbox(Actor& self) {
    if (self.hitbox == noone) return;
    // The box may already have gone by itself; the stored number is cleared either way.
    if (Instance* h = self.world().get(self.hitbox)) self.world().destroy(*h);
    self.hitbox = noone;
}

// ---- view tests ----

bool in_view(const Instance& self, double margin) {
    const double cx = self.world().camera.x, cy = self.world().camera.y;
    const BBox b = self.bbox();
    return gt(b.right, cx - margin) && lt(b.left, cx + view_w + margin) && lt(b.top, cy + view_h) && gt(b.bottom, cy);
}

bool is_come(const Instance& self, int in) {
    const double cx = self.world().camera.x, cy = self.world().camera.y;
    const BBox b = self.bbox();
    // Sides 1 to 4 are left, right, above and below, the last being the default. With the camera's
    // x at 100, side 1 needs the box's right at 500 less 400 or lower, and side 2 its left at 500
    // or higher; touching counts here.
    switch (in) {
    case 0: return in_view(self);
    case 1: return ge(b.bottom, cy) && le(b.top, cy + view_h) && le(b.right, cx);
    case 2: return ge(b.bottom, cy) && le(b.top, cy + view_h) && ge(b.left, cx + view_w);
    case 3: return ge(b.right, cx) && le(b.left, cx + view_w) && le(b.bottom, cy);
    default: return ge(b.right, cx) && le(b.left, cx + view_w) && le(b.top, cy + view_h);
    }
}

void view_dir(Instance& self) { self.image_xscale = gt(self.world().camera.x + view_w / 2, self.x) ? 1 : -1; }

// ---- target tag ----

int nearest_player(const Instance& from) {
    const World& w = from.world();
    const int player = obj::o_player;
    int best_id = noone;
    double best = 999;
    for (int i = 0, count = w.count(player); i < count; ++i) {
        Instance* p = w.find(player, i);
        const double d = point_distance(from.x, from.y, p->x, p->y);
        if (lt(d, best)) {
            best = d;
            best_id = p->id;
        }
    }
    return best_id;
}

void face_toward(Instance& self, int target) {
    // A target that no longer exists leaves the facing unchanged.
    if (Instance* t = self.world().get(target)) self.image_xscale = gt(t->x, self.x) ? 1 : -1;
}

}  // namespace tb
