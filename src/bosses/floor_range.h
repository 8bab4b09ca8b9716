// A boss that keeps its leaps between two x values set by its room.
#pragma once

namespace tb {

struct FloorRange {
    virtual ~FloorRange() = default;
    double min_x = 0;
    double max_x = 0;
};

}  // namespace tb
