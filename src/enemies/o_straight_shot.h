// The shots that fly straight at a steady speed, through walls, until they
// leave the view (or their row ends them sooner): the gunners', the diver's and
// most of the bosses'. They differ only in the numbers of their row; the firer
// gives the side and the heading (and the speed, where the row leaves it open).
#pragma once
#include <optional>
#include "enemies/o_bullet_e.h"
#include "core/variants.h"

namespace tb {

class o_straight_shot : public o_bullet_e {
    TB_OBJECT(o_straight_shot, o_bullet_e)
public:
    // How its picture follows its flight: mirrored to its side, turned to its
    // heading, or left as drawn.
    enum class Look { mirrored, turned, fixed };

    struct Variant {
        double speed;  // px a step; 0: the firer's, given to aim
        Look look;
        double image_speed = 0;
        double ap = 1, delay = 0;       // as a struck hero reads them (EnemyShotHit)
        double spin = 0;                // degrees a step, clockwise flying right
        std::optional<double> heading;  // the one way it flies, whatever its firer faces
        bool burns_out = false;         // gone when its frames have played once: its range
        bool spent = false;             // gone on the hero it hurts
    };
    static const Variants<Variant> variants;

    // Flies along dir; a struck hero is thrown to side xd_ (0: none, it does not turn).
    o_straight_shot& aim(double xd_, double dir);
    o_straight_shot& aim(double xd_, double dir, double spd) {
        speed = spd;
        return aim(xd_, dir);
    }
    // Level, towards its side.
    o_straight_shot& aim(double xd_) { return aim(xd_, heading_of(xd_)); }

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void hit_enemy() override;

private:
    const Variant* row_ = nullptr;  // its row's, from Create
};

}  // namespace tb
