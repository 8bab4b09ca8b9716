// The animation-state player that runs every actor's state machine: the
// current state's logic is the actor's user event `event`, raised once a step
// by anim_update, which then counts the state's ticks and shows its entries.
#pragma once
#include <functional>
#include <string>
#include "core/actor.h"

namespace tb {

void anim_init(Actor& self);
// A name already registered keeps its first record.
void anim_add(Actor& self, const std::string& name, AnimState record);
// Runs `method` when the state `name` is left.
void anim_end(Actor& self, const std::string& name, std::function<void()> method);
// Enters a state at entry 0; the current state changes nothing.
void anim_switch(Actor& self, const std::string& name);
// Enters a state keeping the entry number and tick count.
void anim_switch_keep(Actor& self, const std::string& name);
// As anim_switch, but restarts the current state.
void anim_switch_force(Actor& self, const std::string& name);
void anim_restart(Actor& self);
// Once a step: the state's logic, then its timing.
void anim_update(Actor& self);
void anim_destroy(Actor& self);

// An actor's own methods as its states' starts and updates: m(&A::x_start),
// m(&A::x_update); a null method gives none.
template <class A>
struct AnimMethods {
    A& self;
    std::function<void()> operator()(void (A::*start)()) const {
        if (!start) return {};
        return [&self = self, start] { (self.*start)(); };
    }
    std::function<void(int)> operator()(void (A::*update)(int)) const {
        if (!update) return {};
        return [&self = self, update](int i) { (self.*update)(i); };
    }
};

}  // namespace tb
