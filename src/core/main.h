// Movement against walls and one-way platforms, hitboxes, the view tests and
// the target tag. Every function acts on the calling instance, self.
#pragma once
#include <concepts>
#include "core/actor.h"

namespace tb {

// Movement. Walls (o_wall) stop horizontal moves and rising heads; falling
// stops only on o_plat and its children, from above, and only on a platform
// the body does not already touch.
void set_mask(Body& self, int mask, double hw, double hh);
void init_spd(Body& self);
// By (xspd + xspd_ex) * xspd_rate, or by spd; true when a wall stopped the move.
bool move_x(Body& self);
bool move_x(Body& self, double spd);
// By yspd; true when the body landed on a platform.
bool move_y(Body& self);
// A platform 1 to 4 pixels under the feet (the one-way rule does not apply).
bool on_land(const Body& self);
// A platform under the point 4 pixels below the feet at the body's edge on side (+1 / -1).
bool pos_land(const Body& self, double side);

// Hitboxes: at most one per actor, an instance of self.hb.
void act_hitbox(Actor& self, double dx, double dy, int sprite, double damage, double delay);
void sync_hitbox(Actor& self);
void deact_hitbox(Actor& self);

// View tests against the 400 x 240 view; they read the engine's bounding box.
// The margin widens the view to the left and right only; touching is outside.
bool in_view(const Instance& self, double margin = 0);
// Whether self has reached the entry position `in` asks for (0: in view;
// 1, 2, 3: wholly left of, right of, above the view, touching counts).
bool is_come(const Instance& self, int in);
template <class T>
requires requires(const T& t) {
    { t.in } -> std::convertible_to<int>;
}
bool is_come(const T& self) { return is_come(static_cast<const Instance&>(self), self.in); }
// Faces the middle of the view.
void view_dir(Instance& self);

// Target tag: works on any instance with an `int tag` (noone when empty).
template <class T>
concept Tagging = std::derived_from<T, Instance> && requires(T& t) {
    { t.tag } -> std::same_as<int&>;
};

// The nearest hero (o_player) closer than 999 pixels, the first listed of
// equals; noone when there is none.
int nearest_player(const Instance& from);
// Turns self towards the instance `target`, if it exists; equal x faces left.
void face_toward(Instance& self, int target);

template <Tagging T>
bool find_tag(T& self) {
    self.tag = nearest_player(self);
    return self.tag != noone;
}
// Keeps the tag while its hero exists, else searches again.
template <Tagging T>
bool check_tag(T& self) {
    if (!self.world().get(self.tag)) find_tag(self);
    return self.tag != noone;
}
template <Tagging T>
void face_tag(T& self) {
    face_toward(self, self.tag);
}
// Turns toward the nearest hero, if there is one.
template <Tagging T>
void face_nearest(T& self) {
    if (find_tag(self)) face_tag(self);
}
// Turns toward its hero, finding another when that one is gone.
template <Tagging T>
void track_tag(T& self) {
    if (check_tag(self)) face_tag(self);
}

// Removes the enemies that have appeared (met) and the ordinary enemy shots
// (normal) when a section ends; waiting enemies and hazards stay. Enemy and
// Shot are the enemy base and the enemy shot base.
template <class Enemy, class Shot>
void clean_stage() {
    with_each<Enemy>([](Enemy& e) {
        if (e.met) e.world().destroy(e);
    });
    with_each<Shot>([](Shot& s) {
        if (s.normal) s.world().destroy(s);
    });
}

}  // namespace tb
