// How game code reaches a controller: each controller has one instance for the
// run, and its accessor (input_ctrl(), game_ctrl(), ...) returns that instance,
// or nullptr when the current world has none (before o_logo made it, or in a
// test world that does without it).
#pragma once
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb {

template <class T>
T* controller() {
    World* w = runtime().world;
    if (!w) return nullptr;
    const int object = w->objects().find(T::object_name);
    if (object < 0) return nullptr;
    return dynamic_cast<T*>(w->find(object, 0));
}

}  // namespace tb
