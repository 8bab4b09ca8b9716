// The stage 3 boss's blade, its sword waves and its drawing.
#include <array>
#include "bosses/o_enemy18.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

void o_enemy18::open_blade(const Blade& b) { act_hitbox(*this, b.dx, b.dy, spr_hitbox_blade, b.ap, 1); }

void o_enemy18::sword_start() {
    track_tag(*this);  // it does not turn again during the slash
    open_blade(raised_blade);
}

void o_enemy18::sword_update(int entry) {
    switch (entry) {
    case 1: open_blade(cut_blade); break;
    case 2:
        throw_wave(heading_of(image_xscale));  // level, the way it faces
        open_blade(swept_blade);
        break;
    default: deact_hitbox(*this); break;
    }
}

void o_enemy18::asword_start() { open_blade(air_blade); }

// With no hero left the wind-up's blade stays until the third frame closes it.
void o_enemy18::asword_update(int entry) {
    if (entry == 1 && check_tag(*this)) {
        const Instance* t = world().get(tag);
        // Aimed from the wave's own start point.
        throw_wave(point_direction(x, y - wave_y, t->x, t->y - aim_y));
        open_blade(air_cut_blade);
    } else if (entry == 2) {
        deact_hitbox(*this);
    }
}

void o_enemy18::throw_wave(double angle) {
    create<o_straight_shot>(x, y - wave_y, obj::o_blt_e31)->aim(image_xscale, angle);
}

// ---- drawing ----

const o_enemy18::BladePose* o_enemy18::blade_pose(int frame) {
    static constexpr std::array<BladePose, 16> poses{{
        {3, 17, -15, -90},
        {4, 17, -23, 0},
        {6, 17, -23, 0},
        {8, 17, -23, 0},
        {5, 17, -24, 0},
        {7, 17, -24, 0},
        {9, 17, -24, 0},
        {10, 0, -48, 90},
        {11, 17, -40, 0},
        {12, 7, -14, -180},
        {13, 19, -16, 0},
        {14, 19, -31, 0},
        {15, 0, -56, 90},
        {16, 17, -48, 0},
        {17, 17, -23, -90},
        {18, 7, -21, -180},
    }};
    for (const BladePose& p : poses)
        if (p.frame == frame) return &p;
    return nullptr;
}

// The body, then the shimmering blade over it, placed and turned by the body's
// frame and mirrored with the facing.
void o_enemy18::draw_me() {
    draw_self();
    if (lt(image_index, 3)) return;
    const int shimmer = num_time(10, 2);
    const BladePose* p = blade_pose(int(image_index));
    if (!p) return;
    draw_sprite_ext(spr_enemy18_blade, shimmer, x + p->dx * image_xscale, y + p->dy, image_xscale, 1,
                    p->angle * image_xscale, c_white, 1);
}

}  // namespace tb
