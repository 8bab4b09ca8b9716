// The swordsman: walks its floor, turning at ledges and walls; a hero within
// reach in front or behind makes it turn, wind up, lunge with its sword open
// and recover. o_enemy08a and o_enemy08b are rows of the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy08 : public o_enemy {
    TB_OBJECT(o_enemy08, o_enemy)
public:
    enum class S { wait, walk, attack, attack2, attack3 };
    struct Variant {
        double hp;
        double walk_spd;  // pixels per step
        double atk_spd;   // pixels per step during the lunge
    };
    static const Variants<Variant> variants;
    static constexpr double reach_x = 32, reach_y = 16;

    double walk_spd = 0.5;
    double atk_spd = 2;

    const StateTable* state_table() const override;
    void come_in() override;
    void draw_me() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

    // The side (1 / -1) of the hero within reach, the last one tested deciding; 0 for none.
    int hero_in_reach() const;

private:
    void walk_logic();
    void lunge_logic();
    void walk_on(double spd);
    void attack_wrap();
    void attack2_wrap();
};

}  // namespace tb
