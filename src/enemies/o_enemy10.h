// The spawner: a hatch that stays shut until a hero comes within its reach to
// either side, then opens in cycles of 80 steps, dropping one kamikaze walker
// per cycle while a hero stays in range. o_enemy10a and o_enemy10b are rows
// of the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy10 : public o_enemy {
    TB_OBJECT(o_enemy10, o_enemy)
public:
    enum class S { wait, idle, open };
    struct Variant {
        double dis;  // trigger distance, pixels to either side
        int sub;     // the walker it releases
    };
    static const Variants<Variant> variants;
    // The walker starts this far below the hatch and falls from there.
    static constexpr double release_dy = 16;

    double dis = 64;
    int sub = -1;

    const StateTable* state_table() const override;
    void come_in() override;
    bool lifted() const override { return false; }  // it hangs where it was placed
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

    // A hero no farther than dis to either side, at any height.
    bool hero_in_range() const;

private:
    void idle_logic();
    void open_update(int entry);
};

}  // namespace tb
