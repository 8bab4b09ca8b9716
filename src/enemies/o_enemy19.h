// The rail patroller: a saw running back and forth along its rail, from where
// it was placed to the far end the room's creation code gives init. Walls,
// platforms and gravity mean nothing to it, and no blow stuns it.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy19 : public o_enemy {
    TB_OBJECT(o_enemy19, o_enemy)
public:
    enum class S { wait, move };
    static constexpr double spd = 2;

    // Until init gives it a rail it has one of no length at its own x, and no
    // direction: it stands guard where it was placed.
    double min_x = 0, max_x = 0;
    int xdir = 0;

    // The far end of the rail, either side of its own x.
    void init(double tx);
    bool init_from_room(double tx) override;  // the room's creation code: its rail's far end

    const StateTable* state_table() const override;
    void come_in() override;
    bool lifted() const override { return false; }  // it runs at the height it was placed at
    void draw_me() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void move_logic();
};

}  // namespace tb
