#include "core/common.h"
#include <cmath>
#include "core/globals.h"
#include "platform/audio.h"

namespace tb {

Instance* coll_rect(const Instance& self, double x1, double y1, double x2, double y2, int obj, bool precise) {
    return self.world().collision_rectangle(x1, y1, x2, y2, obj, &self);
}

Instance* create(double x, double y, int obj) { return instance_create_depth(x, y, 0, obj); }

bool less_time(double period, double dur) { return lt(std::fmod(globals().time, period), dur); }

int num_time(double period, double step) { return int(std::floor(std::fmod(globals().time, period) / step)); }

void play_sound(int snd, int priority) {
    audio_stop_sound(snd);
    audio_play_sound(snd, priority, false);
}

void play_sound_loop(int snd, int priority) {
    audio_stop_sound(snd);
    audio_play_sound(snd, priority, true);
}

}  // namespace tb
