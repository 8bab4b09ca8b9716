/*
 * Sets up and draws the placed hazards from one table row per object. Creation looks up the row,
 * keeps a pointer to it, copies its numbers onto the instance and, for walled rows, creates a wall
 * at the same spot. Drawing reads the look through that same pointer, so creation has to run
 * first.
 */
#include "enemies/o_hazard.h"
#include "core/common.h"
#include "core/tiles.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_hazard)

namespace {
using Look = o_hazard::Look;
constexpr o_hazard::Side fixed(double units) { return {units, false}; }
constexpr o_hazard::Side per_scale(double units) { return {units, true}; }
constexpr o_hazard::Side none{};
}  // namespace

// clang-format off
const Variants<o_hazard::Variant> o_hazard::variants{
    {obj::o_blt_e07, {1, 0.4, false, none, none, Look::capped_x, spr_blt_e07_left, spr_blt_e07_right, spr_blt_e07_mid}},
    {obj::o_blt_e09, {3, 0.6, true, per_scale(2), fixed(2), Look::alternate_x, spr_blt_e09_a, spr_blt_e09_b}},
    {obj::o_blt_e10, {3, 0.6, true, fixed(1), per_scale(2), Look::alternate_y, spr_blt_e10_a, spr_blt_e10_b}},
    {obj::o_blt_e12, {9, 0.8, true, fixed(2), fixed(2), Look::own}},
    {obj::o_blt_e19, {9, 0.8, true, fixed(1), fixed(2), Look::own}},
    {obj::o_blt_e24, {9, 0.6, true, fixed(4), fixed(1), Look::own}},
    {obj::o_blt_e25, {9, 0.6, true, fixed(2), fixed(4), Look::own}},
    {obj::o_blt_e30, {9, 0.8, false, none, none, Look::own}},
    {obj::o_blt_e34, {3, 0.5, false, none, none, Look::alternate_x, spr_blt_e34_a, spr_blt_e34_b}},
    {obj::o_blt_e40, {10, 0.6, true, fixed(2), fixed(4), Look::own}},
    {obj::o_blt_e42, {10, 0.6, true, fixed(4), fixed(2), Look::own}},
};
// clang-format on

void o_hazard::on_create() {
    // The parent runs first so that the row's values set below stand over its own.
    Parent::on_create();
    row_ = &variants.of(*this);
    const Variant& v = *row_;
    normal = 0;
    image_speed = v.image_speed;
    depth = v.depth;
    // Unwalled rows leave here, so their `none` sides are never read.
    if (!v.walled) return;
    Instance* wall = create(x, y, obj::o_wall);
    // With an image_xscale of 5, o_blt_e09 gets a wall 2 * 5 = 10 units wide, 80 pixels. The scale
    // is read only here: changing it later leaves the wall as it is.
    wall->image_xscale = v.wall_w.per_scale ? v.wall_w.units * image_xscale : v.wall_w.units;
    wall->image_yscale = v.wall_h.per_scale ? v.wall_h.units * image_yscale : v.wall_h.units;
}

void o_hazard::on_draw() {
    const Variant& v = *row_;
    switch (v.look) {
    case Look::own: draw_self(); return;
    case Look::capped_x: draw_capped(*this, {v.tile_a, v.tile_b, v.tile_c, v.tile_c}); return;
    case Look::alternate_x:
    // Both directions share this call; the third value is true only for alternate_y, as in
    // o_blt_e10's row.
    case Look::alternate_y: draw_alternating(*this, {v.tile_a, v.tile_b, v.look == Look::alternate_y, false}); return;
    }
}

}  // namespace tb
