#include "enemies/o_straight_shot.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_straight_shot)

namespace {
using Look = o_straight_shot::Look;
}  // namespace

// clang-format off
const Variants<o_straight_shot::Variant> o_straight_shot::variants{
    // the gunners' and the diver's: the pellet's frames are its range, the bolt is spent on a
    // hero, the diver's and the walking gunner's shots share their numbers, not their pictures
    {obj::o_blt_e00, {.speed = 8, .look = Look::mirrored, .image_speed = 1, .burns_out = true}},
    {obj::o_blt_e01, {.speed = 5, .look = Look::mirrored, .spent = true}},
    {obj::o_blt_e03, {.speed = 4, .look = Look::mirrored}},
    {obj::o_blt_e29, {.speed = 4, .look = Look::mirrored}},
    // the bosses': the stage 1 darts, the stage 2 gun's shell and core's shot, the stage 3
    // sword wave, the stage 4 disc and ring darts, the stage 5 punch wave and spinning shot
    {obj::o_blt_e05, {.speed = 0, .look = Look::turned}},
    {obj::o_blt_e21, {.speed = 5, .look = Look::fixed, .heading = 180}},
    {obj::o_blt_e22, {.speed = 4, .look = Look::fixed}},
    {obj::o_blt_e31, {.speed = 8, .look = Look::turned, .ap = 2, .delay = 1}},
    {obj::o_blt_e37, {.speed = 6, .look = Look::fixed, .image_speed = 0.6}},
    {obj::o_blt_e39, {.speed = 4.5, .look = Look::turned}},
    {obj::o_blt_e44, {.speed = 0, .look = Look::mirrored, .ap = 2, .delay = 1}},
    {obj::o_blt_e45, {.speed = 0, .look = Look::mirrored, .ap = 2, .delay = 1, .spin = 30}},
};
// clang-format on

void o_straight_shot::on_create() {
    Parent::on_create();
    row_ = &variants.of(*this);
    speed = row_->speed;
    image_speed = row_->image_speed;
    ap = row_->ap;
    delay = row_->delay;
    if (row_->heading) direction = *row_->heading;
}

o_straight_shot& o_straight_shot::aim(double xd_, double dir) {
    xd = xd_;
    direction = dir;
    if (row_->look == Look::mirrored) image_xscale = xd_;
    if (row_->look == Look::turned) image_angle = dir;
    return *this;
}

void o_straight_shot::on_step() {
    if (row_->spin) image_angle -= row_->spin * image_xscale;
}

void o_straight_shot::on_animation_end() {
    if (row_->burns_out) world().destroy(*this);
}

void o_straight_shot::hit_enemy() {
    if (row_->spent) world().destroy(*this);
}

}  // namespace tb
