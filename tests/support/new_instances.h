// The instances of an object that appear from one step to the next.
#pragma once
#include <set>
#include <vector>
#include "platform/world.h"

namespace tb::test {

// The ids of the instances of an object that appear from one step to the next.
struct NewInstances {
    World& w;
    int object;
    std::set<int> seen;
    NewInstances(World& world, int obj) : w(world), object(obj) { fresh(); }
    std::vector<Instance*> fresh() {
        std::vector<Instance*> out;
        for (int i = 0; i < w.count(object); ++i) {
            Instance* inst = w.find(object, i);
            if (seen.insert(inst->id).second) out.push_back(inst);
        }
        return out;
    }
};

}  // namespace tb::test
