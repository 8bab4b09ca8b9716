#include "core/animation.h"

namespace tb {

namespace {

[[noreturn]] void misuse(const Actor& self, const std::string& what) {
    fatal(self.world().objects().name(self.object_index) + ": " + what);
}

const AnimState& state_of(const Actor& self, const std::string& name) {
    auto it = self.anim_map.find(name);
    if (it == self.anim_map.end()) misuse(self, "no animation state \"" + name + "\"");
    return it->second;
}

int frame_of(const Actor& self, const AnimState& s) {
    if (self.anim_index < 0 || self.anim_index >= int(s.image.size()))
        misuse(self, "animation state \"" + self.anim + "\" has no entry " + std::to_string(self.anim_index));
    return s.image[self.anim_index];
}

// The callbacks are copied before they run: one may destroy the actor, whose
// clean-up frees the records they live in.
void run_start(const AnimState& s) {
    if (s.start) {
        auto start = s.start;
        start();
    }
}

void enter(Actor& self, const std::string& name, bool keep_entry) {
    if (self.anim == name) return;
    state_of(self, name);   // an unregistered name fails before anything changes
    self.anim_prev = self.anim;
    self.anim_next = name;
    auto end = self.anim_endmap.find(self.anim);
    if (end != self.anim_endmap.end()) {
        auto method = end->second;
        method();
    }
    self.anim = name;
    const AnimState& s = state_of(self, name);
    self.anim_event = s.event;
    if (!keep_entry) {
        self.anim_index = 0;
        self.anim_time = 0;
    }
    self.image_index = frame_of(self, s);
    run_start(s);
}

}  // namespace

void anim_init(Actor& self) {
    self.image_speed = 0;
    self.anim.clear();
    self.anim_prev.clear();
    self.anim_index = 0;
    self.anim_time = 0;
    self.anim_event = 0;
    self.anim_endmap.clear();
    self.anim_map.clear();
}

void anim_add(Actor& self, const std::string& name, AnimState record) {
    if (record.image.empty()) misuse(self, "animation state \"" + name + "\" has no frames");
    if (record.time && (record.time->empty() || record.time->size() > record.image.size()))
        misuse(self, "animation state \"" + name + "\" has " + std::to_string(record.time->size()) +
                         " entry times for " + std::to_string(record.image.size()) + " frames");
    self.anim_map.try_emplace(name, std::move(record));
}

void anim_end(Actor& self, const std::string& name, std::function<void()> method) {
    self.anim_endmap.try_emplace(name, std::move(method));
}

void anim_switch(Actor& self, const std::string& name) { enter(self, name, false); }

void anim_switch_keep(Actor& self, const std::string& name) { enter(self, name, true); }

void anim_switch_force(Actor& self, const std::string& name) {
    if (self.anim == name)
        anim_restart(self);
    else
        anim_switch(self, name);
}

void anim_restart(Actor& self) {
    const AnimState& s = state_of(self, self.anim);
    self.anim_index = 0;
    self.anim_time = 0;
    self.image_index = frame_of(self, s);
    run_start(s);
}

void anim_update(Actor& self) {
    if (self.anim_event == 0) return;
    self.event_user(self.anim_event);
    // The logic may have destroyed the actor (its clean-up ends the player).
    if (self.anim_event == 0 || !self.alive()) return;
    const AnimState& s = state_of(self, self.anim);
    if (!s.time) return;
    const std::vector<int>& time = *s.time;
    if (self.anim_index < 0 || self.anim_index >= int(time.size()))
        misuse(self, "animation state \"" + self.anim + "\" has no entry " + std::to_string(self.anim_index));
    self.anim_time += 1;
    if (self.anim_time < time[self.anim_index]) return;
    if (self.anim_index + 1 >= int(time.size())) {
        self.anim_index = 0;
        self.anim_time = 0;
    } else {
        self.anim_index += 1;   // the times are cumulative: the counter runs on
    }
    self.image_index = frame_of(self, s);
    if (s.update) {
        auto update = s.update;
        update(self.anim_index);
    }
}

void anim_destroy(Actor& self) {
    self.anim_event = 0;
    self.anim_map.clear();
    self.anim_endmap.clear();
}

}  // namespace tb
