// Checks the objects' chains of parents in one pass over the table, however
// long the chains: the loader and the object table both refuse a chain that
// never ends or leads to no object.
#pragma once
#include <cstdint>
#include <vector>

namespace tb {

struct ChainFault {
    enum class Kind : std::uint8_t { none, missing_parent, loop };
    Kind kind = Kind::none;
    // missing_parent: the first object, by number, whose chain leads to no object;
    // loop: an object of the first loop found, its own ancestor
    int object = -1;
    explicit operator bool() const { return kind != Kind::none; }
};

// Numbers run from 0 to count - 1; exists(n) says whether n is an object,
// parent_of(n) gives its parent, -1 for none. Each object is walked once: a
// chain that reaches one already found sound stops there.
template <class Exists, class ParentOf>
ChainFault first_broken_chain(int count, Exists exists, ParentOf parent_of) {
    enum : std::uint8_t { unseen, on_walk, sound };
    std::vector<std::uint8_t> state(static_cast<size_t>(count), unseen);
    std::vector<int> walk;
    for (int o = 0; o < count; ++o) {
        if (!exists(o) || state[size_t(o)] == sound) continue;
        walk.clear();
        for (int cur = o; cur >= 0; cur = parent_of(cur)) {
            if (cur >= count || !exists(cur)) return {ChainFault::Kind::missing_parent, o};
            if (state[size_t(cur)] == sound) break;
            if (state[size_t(cur)] == on_walk) return {ChainFault::Kind::loop, cur};
            state[size_t(cur)] = on_walk;
            walk.push_back(cur);
        }
        for (int w : walk) state[size_t(w)] = sound;
    }
    return {};
}

}  // namespace tb
