// The squatting gunner: crouches low, turning to the nearest hero, then stands
// up with its full height, fires one bolt the way it faces and crouches again.
// o_enemy03a (weaker, a shorter crouch) is a row of the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy03 : public o_enemy {
    TB_OBJECT(o_enemy03, o_enemy)
public:
    enum class S { wait, squat, shot };
    struct Variant {
        double hp;
        int squat_tm;  // steps of each crouch
    };
    static const Variants<Variant> variants;
    static constexpr int fire_entry = 4;  // the second aim frame fires

    int squat_tm = 40;
    int act_time = 0;

    const StateTable* state_table() const override;
    void come_in() override;
    void draw_me() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void squat_start();
    void squat_logic();
    void shot_update(int entry);
};

}  // namespace tb
