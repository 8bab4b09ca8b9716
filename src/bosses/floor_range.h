// A boss that keeps its moves between two x values set by its room (its row
// of the boss rooms' table).
#pragma once

namespace tb {

struct FloorRange {
    virtual ~FloorRange() = default;
    double min_x = 0;
    double max_x = 0;
};

}  // namespace tb
