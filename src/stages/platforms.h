// The conveyor belts and the decorative platform looks. All are one-way
// platforms (o_plat); only the belts carry anything, and only a hero standing
// in a ground state.
#pragma once
#include <array>
#include "core/o_plat.h"
#include "core/tiles.h"
#include "core/variants.h"

namespace tb {

// What every belt does: it carries a hero standing on it by spd each step.
class Belt : public o_plat {
public:
    using Parent = o_plat;  // C++ base only: its objects' parent is o_plat

    double spd = 0;  // pixels a carried hero moves a step; 0: stopped

    void on_step() override;  // carries, unless stopped
    void dump_vars(VarWriter& out) const override;
};

// o_plat00 carries left and o_plat00a right; o_plat01 (left) and o_plat01a
// (right) are the boss room's look, which that room stops. Every tile shows
// the same frame, so the whole belt runs together.
class o_plat00 : public Belt {
    TB_OBJECT(o_plat00, Belt)
public:
    struct Variant {
        double image_speed;
        double spd;
        CappedRow look;
    };
    static const Variants<Variant> variants;

    void on_create() override;
    void on_draw() override;  // the ends and the middle tiles

private:
    const CappedRow* look_ = nullptr;  // its row's, from Create
};

// The belt that is never stopped, drawn as its own sprite.
class o_plat15 : public Belt {
    TB_OBJECT(o_plat15, Belt)
public:
    void on_create() override;
};

// Looks that tile themselves from two alternating 16-pixel tiles (AlternatingTiles),
// along x or down y: o_plat08b and o_plat08c under the translucent o_plat08 (which
// is drawn whole), o_plat09d and o_plat09f under the pipe o_plat09b.

class o_plat08 : public o_plat {
    TB_OBJECT(o_plat08, o_plat)
public:
    void on_create() override;
    void on_draw() override;

private:
    const AlternatingTiles* tiles_ = nullptr;  // none: drawn whole
};

class o_plat09b : public o_plat {
    TB_OBJECT(o_plat09b, o_plat)
public:
    void on_create() override;
    void on_draw() override;

private:
    const AlternatingTiles* tiles_ = nullptr;
};

// A column of 8-pixel rows: top, middles, bottom.
class o_plat05 : public o_plat {
    TB_OBJECT(o_plat05, o_plat)
public:
    void on_create() override;
    void on_draw() override;
};

class o_plat02 : public o_plat {
    TB_OBJECT(o_plat02, o_plat)
public:
    void on_create() override;
};

// A shaft of light: its own sprite in 32-pixel rows down image_yscale.
class o_plat10 : public o_plat {
    TB_OBJECT(o_plat10, o_plat)
public:
    void on_create() override;
    void on_draw() override;
};

// A flickering lamp: its frames from a fixed list, one every 6 steps.
class o_plat11 : public o_plat {
    TB_OBJECT(o_plat11, o_plat)
public:
    static constexpr std::array<int, 14> img{0, 1, 2, 0, 1, 3, 1, 2, 1, 2, 0, 1, 2, 3};
    static constexpr int len = int(img.size());
    static constexpr int gap = 6;
    int n = 0;  // the next entry

    void on_create() override;
    void on_alarm(int index) override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
