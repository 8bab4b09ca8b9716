// The numbers that tell a family's variants apart, one row per object: an
// object without code of its own runs its family's class with its row.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>
#include "platform/error.h"
#include "platform/instance.h"
#include "platform/world.h"

namespace tb {

template <class Row>
class Variants {
public:
    Variants(std::initializer_list<std::pair<int, Row>> rows) : rows_(rows) {}
    // The instance's row; none for an object the family does not list.
    const Row* find(const Instance& self) const {
        for (const auto& [object, row] : rows_)
            if (object == self.object_index) return &row;
        return nullptr;
    }
    int size() const { return int(rows_.size()); }
    const Row& of(const Instance& self) const {
        if (const Row* row = find(self)) return *row;
        fatal(self.world().objects().name(self.object_index) + ": no row in its family's variants");
    }

private:
    std::vector<std::pair<int, Row>> rows_;
};

}  // namespace tb
