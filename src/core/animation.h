// The animation-state player that runs every actor's state machine.
//
// Each class with states writes its table once: an enum of its states and a
// static States<Class, Enum> whose rows name what they set: the state's name
// (dumped and named in errors), its frames, the cumulative end tick of each
// frame, the member run every step while in it, the members run on entering
// it, at each frame change within a pass and on leaving it, and what happens
// when a pass is over: `wrap` runs, then `then` is entered. Switching names a
// typed state, so a misspelt state does not compile.
//
//   enum class S { wait, walk, turn };
//   const StateTable* o_walker::state_table() const {
//       static const States<o_walker, S> table{
//           {.id = S::wait, .name = "wait", .image = {0}, .logic = &o_enemy::wait_logic},
//           {.id = S::walk, .name = "walk", .image = {0, 1}, .time = Ticks{6, 12},
//            .logic = &o_walker::walk_logic},
//           {.id = S::turn, .name = "turn", .image = {2}, .time = Ticks{8}, .wrap = &o_walker::face_away,
//            .then = S::walk},
//       };
//       return &table;
//   }
//   ... anim_switch(*this, S::walk);
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>
#include <vector>
#include "core/actor.h"
#include "platform/error.h"

namespace tb {

using Ticks = std::vector<int>;

// By state number in the actor's table; the typed forms below are the ones to call.
void anim_enter(Actor& self, const std::type_info& key, int state, bool keep_entry, bool force);

// One state of a class's table, written with designated initialisers; what a
// row leaves out is absent. Members of a base class may stand in for A's.
template <class A, class E>
struct State {
    E id;
    const char* name;
    int event = 0;                             // the user event of its logic; 0: the row gives none
    std::vector<int> image;                    // frame shown for each entry
    std::optional<Ticks> time = std::nullopt;  // cumulative end tick of each entry; none: the first frame holds
    void (A::*logic)() = nullptr;              // every step while in it; none: the actor's user event
                                               // `event` if the row gives one, else it only plays its frames
    void (A::*start)() = nullptr;              // on entering or restarting it
    void (A::*update)(int) = nullptr;          // with the entry just reached, from 1 on
    void (A::*wrap)() = nullptr;               // when the last entry's ticks run out, back at entry 0
    std::optional<E> then = std::nullopt;      // entered after the wrap, unless the wrap left the state
    void (A::*end)() = nullptr;                // on leaving it
};

// What the player needs of a table, whatever class it belongs to.
class StateTable {
public:
    struct Row {
        std::string name;
        int event = 0;
        std::vector<int> image;
        std::optional<Ticks> time;
    };
    virtual ~StateTable() = default;

    int size() const { return int(rows_.size()); }
    const Row& row(int state) const { return rows_[state]; }
    // The state of that name, -1 when there is none.
    int find(std::string_view name) const;
    const std::type_info& key() const { return *key_; }

    virtual bool has_logic(int state) const = 0;
    virtual void logic(Actor& self, int state) const = 0;
    virtual void start(Actor& self, int state) const = 0;
    virtual void update(Actor& self, int state, int entry) const = 0;
    virtual void wrap(Actor& self, int state) const = 0;
    virtual void end(Actor& self, int state) const = 0;

protected:
    StateTable(const std::type_info& key, std::vector<Row> rows);

private:
    const std::type_info* key_;
    std::vector<Row> rows_;
};

template <class A, class E>
class States final : public StateTable {
    static_assert(std::is_enum_v<E>);

public:
    // Rows in the enum's order, one for each of its values from 0.
    States(std::initializer_list<State<A, E>> rows) : StateTable(typeid(E), rows_of(rows)), states_(rows) {}

    const State<A, E>& state(int s) const { return states_[s]; }
    bool has_logic(int s) const override { return states_[s].logic || states_[s].event; }
    void logic(Actor& self, int s) const override {
        if (states_[s].logic) call(self, states_[s].logic);
        else self.event_user(states_[s].event);
    }
    void start(Actor& self, int s) const override { call(self, states_[s].start); }
    void end(Actor& self, int s) const override { call(self, states_[s].end); }
    void update(Actor& self, int s, int entry) const override {
        if (auto m = states_[s].update) (static_cast<A&>(self).*m)(entry);
    }
    void wrap(Actor& self, int s) const override {
        const State<A, E>& row = states_[s];
        call(self, row.wrap);
        if (row.then && self.anim_on && self.state == s) anim_enter(self, typeid(E), int(*row.then), false, false);
    }

private:
    static std::vector<Row> rows_of(std::initializer_list<State<A, E>> rows) {
        std::vector<Row> out;
        int i = 0;
        for (const State<A, E>& s : rows) {
            if (int(s.id) != i++) fatal(std::string("state table: \"") + s.name + "\" is out of its enum's order");
            out.push_back({s.name, s.event, s.image, s.time});
        }
        return out;
    }
    static void call(Actor& self, void (A::*m)()) {
        if (m) (static_cast<A&>(self).*m)();
    }
    std::vector<State<A, E>> states_;
};

void anim_init(Actor& self, const StateTable& table);
// `anim_event`: the current row's event, 0 while no state runs.
int anim_event(const Actor& self);

bool anim_in(const Actor& self, const std::type_info& key, int state);

// Enters a state at entry 0; the current state changes nothing.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
void anim_switch(Actor& self, E s) {
    anim_enter(self, typeid(E), int(s), false, false);
}
// Enters a state keeping the entry number and tick count.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
void anim_switch_keep(Actor& self, E s) {
    anim_enter(self, typeid(E), int(s), true, false);
}
// As anim_switch, but restarts the current state.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
void anim_switch_force(Actor& self, E s) {
    anim_enter(self, typeid(E), int(s), false, true);
}
// Whether the actor is in that state.
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
bool anim_is(const Actor& self, E s) {
    return anim_in(self, typeid(E), int(s));
}
template <class E, class... More>
bool anim_is(const Actor& self, E s, More... more) {
    return anim_is(self, s) || anim_is(self, more...);
}

// For a state picked by a computed name (a room's spawn state); an
// unknown name stops the game naming the object and the state.
void anim_switch_named(Actor& self, std::string_view name);

void anim_restart(Actor& self);
// Once a step: the state's logic, then its timing.
void anim_update(Actor& self);
// Stops the player: no logic runs and no frame advances from now on.
void anim_destroy(Actor& self);

}  // namespace tb
