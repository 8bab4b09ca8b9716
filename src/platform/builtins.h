// The runner's built-in functions as the game's code calls them, acting on
// the current world. "self" is always passed explicitly.
#pragma once
#include <initializer_list>
#include <string>
#include "platform/error.h"
#include "platform/instance.h"
#include "platform/numbers.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb {

// The runtime is asked at each call, so a built-in acts on whichever world is set at that moment
// and nothing here holds on to an old one. The dereference below counts on fatal not coming back.
inline World& current_world() {
    World* w = runtime().world;
    if (!w) fatal("no world is running");
    return *w;
}

// Instances.
inline Instance* instance_create_depth(double x, double y, double depth, int object) {
    // The object number comes last in this call but first in create_depth. A double passed for an
    // int converts without an error, so a caller who mixes up the order may still compile.
    return current_world().create_depth(object, x, y, depth);
}
inline Instance* instance_create(double x, double y, int object) { return current_world().create(object, x, y); }
inline bool instance_exists(int object_or_id) { return current_world().exists(object_or_id); }
inline int instance_number(int object) { return current_world().count(object); }
inline Instance* instance_find(int object, int n) { return current_world().find(object, n); }
inline void instance_destroy(Instance& inst) { current_world().destroy(inst); }
inline void instance_destroy(int object_or_id) {
    // Going through with lets one number stand for several instances: each one visited is
    // destroyed, and by the world it belongs to.
    current_world().with(object_or_id, [](Instance& i) { i.world().destroy(i); });
}
inline void instance_deactivate_object(int object) { current_world().deactivate_object(object); }
inline void instance_activate_all() { current_world().activate_all(); }
template <class F>
void with(int object_or_id, F&& f) {
    current_world().with(object_or_id, std::forward<F>(f));
}
// The typed form: runs f on every existing instance of class T (descendants included).
template <class T, class F>
void with_each(F&& f) {
    // The static_cast checks nothing at run time. It holds only because with is given T's own
    // object number, so the instances it visits must be of T or a class derived from it.
    current_world().with(object_of<T>(), [&](Instance& i) { f(static_cast<T&>(i)); });
}
template <class T>
T* instance_of(int id) {
    Instance* i = current_world().get(id);
    // Null comes back both for an unknown id and for an instance of another object. The is test
    // has to stay ahead of the static_cast, which would turn a wrong class into a bad pointer
    // without notice.
    return i && i->is(object_of<T>()) ? static_cast<T*>(i) : nullptr;
}
// A null pointer becomes noone, so the result of a failed search can be passed straight in.
inline int id_of(const Instance* i) { return i ? i->id : noone; }

// Collisions.
inline Instance* collision_rectangle(double x1, double y1, double x2, double y2, int object_or_id, bool precise,
                                     bool notme, const Instance& self) {
    // The flag travels as a pointer: self when notme is set, null otherwise.
    return current_world().collision_rectangle(x1, y1, x2, y2, object_or_id, notme ? &self : nullptr);
}
inline bool place_meeting(const Instance& self, double x, double y, int object_or_id) {
    return current_world().place_meeting(self, x, y, object_or_id);
}
inline bool position_meeting(double x, double y, int object_or_id) {
    return current_world().position_meeting(x, y, object_or_id);
}

// Rooms and views.
inline void room_goto(int room) { current_world().room_goto(room); }
inline int room() { return current_world().room(); }
inline double room_width() { return current_world().room_width(); }
inline double room_height() { return current_world().room_height(); }
inline void camera_set_view_pos(double x, double y) {
    // Only the position moves; the view's width and height stay as they were.
    current_world().camera.x = x;
    current_world().camera.y = y;
}
inline void camera_set_view_size(double w, double h) {
    current_world().camera.w = w;
    current_world().camera.h = h;
}
inline double camera_get_view_x() { return current_world().camera.x; }
inline double camera_get_view_y() { return current_world().camera.y; }
inline double camera_get_view_width() { return current_world().camera.w; }
inline double camera_get_view_height() { return current_world().camera.h; }
inline int layer_get_id(const std::string& name) { return current_world().layer_get_id(name); }
inline void layer_x(int layer, double x) {
    // A number that gives no layer is ignored rather than fatal.
    if (Layer* l = current_world().layer(layer)) l->x = x;
}
inline void layer_y(int layer, double y) {
    if (Layer* l = current_world().layer(layer)) l->y = y;
}
inline double layer_get_x(int layer) {
    Layer* l = current_world().layer(layer);
    // A missing layer reads as 0, which a caller cannot tell from a layer that lies at 0.
    return l ? l->x : 0;
}
inline double layer_get_y(int layer) {
    Layer* l = current_world().layer(layer);
    return l ? l->y : 0;
}

// Random numbers.
void randomize();
inline double random(double n) { return current_world().rng.random(n); }
inline double random_range(double lo, double hi) { return current_world().rng.random_range(lo, hi); }
inline int irandom(int n) { return current_world().rng.irandom(n); }
template <class T>
T choose(std::initializer_list<T> options) {
    // This must come first: with no options, size() - 1 below would wrap round to a huge number
    // and the read would go past an empty list.
    if (options.size() == 0) fatal("choose: no options");
    // With 4 options, a unit() of 0.6 gives 2.4, cut down to index 2, the third option.
    size_t i = size_t(current_world().rng.unit() * double(options.size()));
    // Holds the index to the last option: should unit() give 1.0, 4 options would make index 4,
    // and this brings it back to 3.
    return *(options.begin() + std::min(i, options.size() - 1));
}

}  // namespace tb
