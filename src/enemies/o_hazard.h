// The static hazards the rooms place: spikes, live blocks, acid, fire and
// molten rock. They never move and are never cleaned up with the ordinary
// shots; most stand on a wall of their own, so what hurts also blocks. The
// eleven differ only in the numbers of their row.
#pragma once
#include "enemies/o_bullet_e.h"
#include "core/variants.h"

namespace tb {

class o_hazard : public o_bullet_e {
    TB_OBJECT(o_hazard, o_bullet_e)
public:
    // How a hazard draws: its own sprite stretched, or 16-pixel tiles repeated
    // unscaled along its length, all at the instance's frame.
    enum class Look { own, capped_x, alternate_x, alternate_y };

    // The wall under a hazard, in o_wall's 8-pixel units: a fixed size, or so
    // many units for each of the hazard's own scale (`per_scale`).
    struct Side {
        double units = 0;
        bool per_scale = false;
    };
    struct Variant {
        double depth;
        double image_speed;
        bool walled;
        Side wall_w, wall_h;
        Look look;
        int tile_a = -1, tile_b = -1, tile_c = -1;  // capped: left, right, middle; alternate: even, odd
    };
    static const Variants<Variant> variants;

    void on_create() override;
    void on_draw() override;

private:
    const Variant* row_ = nullptr;  // its row's, from Create
};

}  // namespace tb
