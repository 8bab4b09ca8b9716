/*
 * Plays an actor's state table. anim_init binds the table and has to come before any switch; a
 * switch runs the old state's end and the new state's start, and anim_update then counts ticks and
 * moves through the entries. The position lives in the actor, while the table is only read.
 */
#include "core/animation.h"
#include <unordered_set>

namespace tb {

namespace {

[[noreturn]] void misuse(const Actor& self, const std::string& what) {
    fatal(self.world().objects().name(self.object_index) + ": " + what);
}

const StateTable& table_of(const Actor& self) {
    if (!self.states) misuse(self, "has no state table");
    return *self.states;
}

int frame_of(const Actor& self, const StateTable::Row& row) {
    if (self.anim_index < 0 || self.anim_index >= int(row.image.size()))
        misuse(self, "animation state \"" + row.name + "\" has no entry " + std::to_string(self.anim_index));
    return row.image[self.anim_index];
}

void enter(Actor& self, int s, bool keep_entry) {
    const StateTable& t = *self.states;
    if (self.state == s) return;
    self.anim_prev = self.anim;
    self.anim_next = t.row(s).name;
    // The end member still sees the old state in anim and the coming one in anim_next. It must not
    // switch state itself: state has not changed yet, so the nested call would run the same end
    // again.
    if (self.state >= 0) t.end(self, self.state);
    self.state = s;
    self.anim = t.row(s).name;
    self.anim_on = true;
    if (!keep_entry) {
        self.anim_index = 0;
        self.anim_time = 0;
    }
    // With keep_entry the old entry number must exist in the new row too, or frame_of stops the
    // game.
    self.image_index = frame_of(self, t.row(s));
    // Last, so that a start member finds the new state complete and may itself switch to another.
    t.start(self, s);
}

}  // namespace

StateTable::StateTable(const std::type_info& key, std::vector<Row> rows) : key_(&key), rows_(std::move(rows)) {
    std::unordered_set<std::string> names;
    for (const Row& r : rows_) {
        if (!names.insert(r.name).second) fatal("state table: two states named \"" + r.name + "\"");
        if (r.image.empty()) fatal("state table: animation state \"" + r.name + "\" has no frames");
        // Fewer times than frames is allowed: with three frames and Ticks{6, 12} a pass plays
        // entries 0 and 1 only.
        if (r.time && (r.time->empty() || r.time->size() > r.image.size()))
            fatal("state table: animation state \"" + r.name + "\" has " + std::to_string(r.time->size()) +
                  " entry times for " + std::to_string(r.image.size()) + " frames");
    }
}

int StateTable::find(std::string_view name) const {
    for (int i = 0; i < size(); ++i)
        if (rows_[i].name == name) return i;
    return -1;
}

void anim_init(Actor& self, const StateTable& table) {
    self.image_speed = 0;
    self.states = &table;
    self.state = -1;
    self.anim.clear();
    self.anim_prev.clear();
    self.anim_next.clear();
    self.anim_index = 0;
    self.anim_time = 0;
    self.anim_on = false;
}

void anim_enter(Actor& self, const std::type_info& key, int state, bool keep_entry, bool force) {
    const StateTable& t = table_of(self);
    // A state number means something only with its own enum, so the enum's type is compared before
    // the number is used.
    if (t.key() != key) misuse(self, "a state of another class's table");
    if (force && self.state == state) anim_restart(self);
    else enter(self, state, keep_entry);
}

bool anim_in(const Actor& self, const std::type_info& key, int state) {
    // An actor without a table is no error here: its state is -1, which matches no row.
    if (self.states && self.states->key() != key) misuse(self, "a state of another class's table");
    return self.state == state;
}

int anim_event(const Actor& self) { return self.anim_on ? self.states->row(self.state).event : 0; }

void anim_switch_named(Actor& self, std::string_view name) {
    const int s = table_of(self).find(name);
    if (s < 0) misuse(self, "no animation state \"" + std::string(name) + "\"");
    enter(self, s, false);
}

void anim_restart(Actor& self) {
    const StateTable& t = table_of(self);
    if (self.state < 0) misuse(self, "restarts no state");
    self.anim_index = 0;
    self.anim_time = 0;
    self.image_index = frame_of(self, t.row(self.state));
    t.start(self, self.state);
}

void anim_update(Actor& self) {
    if (!self.anim_on) return;
    const StateTable& t = *self.states;
    if (t.has_logic(self.state)) {
        t.logic(self, self.state);
        // The logic may have destroyed the actor (its clean-up ends the player).
        if (!self.anim_on || !self.alive()) return;
    }
    // Fetched after the logic, which may have switched state; the new state then gets its first
    // tick in this same step.
    const StateTable::Row& row = t.row(self.state);
    if (!row.time) return;
    const Ticks& time = *row.time;
    if (self.anim_index < 0 || self.anim_index >= int(time.size()))
        misuse(self, "animation state \"" + row.name + "\" has no entry " + std::to_string(self.anim_index));
    self.anim_time += 1;
    // With Ticks{6, 12} the sixth update moves to entry 1 and the twelfth ends the pass.
    if (self.anim_time < time[self.anim_index]) return;
    if (self.anim_index + 1 >= int(time.size())) {
        self.anim_index = 0;
        self.anim_time = 0;
    } else {
        self.anim_index += 1;  // the times are cumulative: the counter runs on
    }
    self.image_index = frame_of(self, row);
    // Advancing never gives entry 0, so 0 here means that the pass is over. The frame is set
    // beforehand, so a switch made by wrap or update keeps its own frame.
    if (self.anim_index == 0) t.wrap(self, self.state);
    else t.update(self, self.state, self.anim_index);
}

// The state and its names stay as they were, so anim_is still answers; entering a different state
// sets the player going again.
void anim_destroy(Actor& self) { self.anim_on = false; }

}  // namespace tb
