// Beams and their emitters. An emitter, never drawn, lays a beam along its own
// width at a fixed interval; the beam hurts for 40 steps while its frames run
// back and forth, then goes. o_blt_e36 and o_blt_e36_hat are the shorter-segment
// variants, rows of these classes.
#pragma once
#include "enemies/emitter.h"
#include "enemies/o_bullet_e.h"
#include "core/variants.h"

namespace tb {

class o_blt_e35 : public o_bullet_e {
    TB_OBJECT(o_blt_e35, o_bullet_e)
public:
    static constexpr int frame_steps = 2;
    static constexpr int life = 40;
    struct Variant {
        double segment;  // pixels between segments, one per unit of image_xscale
    };
    static const Variants<Variant> variants;

    int is = 1;  // the way the frames run, +1 or -1

    void on_create() override;
    void on_alarm(int index) override;  // 0: next frame; 1: gone
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;

private:
    const Variant* row_ = nullptr;  // its row's, from Create
};

class o_blt_e35_hat : public Emitter {
    TB_OBJECT(o_blt_e35_hat, Emitter)
public:
    static constexpr int default_wait = 120;
    struct Variant {
        int oblt;  // the beam it lays
    };
    static const Variants<Variant> variants;

    int wait = default_wait;  // steps between beams
    int oblt = -1;

    // The first beam `delay` steps from now, then one every `wait`.
    void init(int delay, int wait = default_wait);

    void on_create() override;
    void on_alarm(int index) override;  // 0: a beam
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
