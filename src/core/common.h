// The game's small shared functions: the rectangle query, instance creation,
// blink timers, sounds and text and sprite drawing.
#pragma once
#include <string>
#include "platform/builtins.h"

namespace tb {

// The first instance of obj (or the instance obj) touching the rectangle,
// self excluded; null when none. Bounding boxes only, whatever `precise` says.
Instance* coll_rect(const Instance& self, double x1, double y1, double x2, double y2, int obj,
                    bool precise = false);

// A new instance at depth 0, its Create already run, so the caller can configure it.
Instance* create(double x, double y, int obj);
// The same for the object of class T.
template <class T>
T* create(double x, double y) {
    Instance* i = create(x, y, object_of<T>());
    auto* t = dynamic_cast<T*>(i);
    if (!t) fatal(std::string("create: object ") + T::object_name + " is not built by its own class");
    return t;
}

// Blink phases and looping frame numbers from the global step clock `time`,
// so they stand still while the game is paused.
bool less_time(double period, double dur);    // time mod period < dur
int num_time(double period, double step);     // floor((time mod period) / step)

// A sound effect that never overlaps itself: a sound still playing restarts.
void play_sound(int snd, int priority);
void play_sound_loop(int snd, int priority);

}  // namespace tb
