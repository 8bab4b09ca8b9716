// Effects: short animations that take part in no collision. Each plays its
// sprite once and is gone, except o_eft03, which steps through a frame list of
// its own; none is removed for leaving the view.
#pragma once
#include <array>
#include "core/actor.h"

namespace tb {

// Plays its sprite's frames once at `image_speed` and destroys itself.
class Effect : public o_pausable {
public:
    void on_animation_end() override;
};

// An effect given a facing by its creator.
class FacingEffect : public Effect {
public:
    void init(double xscale) { image_xscale = xscale; }
};

// A hero's death.
class o_eft00 : public FacingEffect {
    TB_OBJECT(o_eft00, FacingEffect)
public:
    void on_create() override;
};

// An enemy's death.
class o_eft01 : public FacingEffect {
    TB_OBJECT(o_eft01, FacingEffect)
public:
    void on_create() override;
};

// A flash: frame 0, then 1, 2, 1 and 3, two steps each.
class o_eft03 : public o_pausable {
    TB_OBJECT(o_eft03, o_pausable)
public:
    static constexpr int frame_steps = 2;
    std::array<int, 4> im{1, 2, 1, 3};
    int n = 0;  // next entry of im

    void on_create() override;
    void on_alarm(int index) override;
    void dump_vars(VarWriter& out) const override;
};

// A large explosion, with its sound.
class o_eft04 : public Effect {
    TB_OBJECT(o_eft04, Effect)
public:
    void on_create() override;
};

// A blast whose smoke frames hang back from the fire.
class o_eft05 : public Effect {
    TB_OBJECT(o_eft05, Effect)
public:
    static constexpr int smoke_frame = 3;
    static constexpr double smoke_back = 8;
    void on_create() override;
    void on_draw() override;
};

// A splash on a hazard strip.
class o_eft08 : public Effect {
    TB_OBJECT(o_eft08, Effect)
public:
    void on_create() override;
};

// A splash on a wall top.
class o_eft09 : public Effect {
    TB_OBJECT(o_eft09, Effect)
public:
    void on_create() override;
};

// A muzzle flash that fires the final boss's shot when it ends.
class o_eft13 : public o_pausable {
    TB_OBJECT(o_eft13, o_pausable)
public:
    double spd = 0;  // the speed handed to the shot
    void init(double xscale, double spd);
    void on_create() override;
    void on_animation_end() override;
    void dump_vars(VarWriter& out) const override;
};

// A bolt striking the ground.
class o_eft14 : public FacingEffect {
    TB_OBJECT(o_eft14, FacingEffect)
public:
    void on_create() override;
};

}  // namespace tb
