// The walkers: they come in facing the middle of the view, walk, turn back at
// walls, drop straight down from ledges and crouch a moment on landing.
// o_enemy00a, o_enemy12 and o_enemy12a differ only in health and speed.
#pragma once
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy00 : public o_enemy {
    TB_OBJECT(o_enemy00, o_enemy)
public:
    double walk_spd = 1.7;    // pixels per step

    void land_update(int entry);

    void draw_me() override;
    void on_create() override;
    void on_user_event(int number) override;
    void dump_vars(VarWriter& out) const override;

private:
    void ground_logic();
    void fall_logic();
};

class o_enemy00a : public o_enemy00 {
    TB_OBJECT(o_enemy00a, o_enemy00)
public:
    void on_create() override;
};

class o_enemy12 : public o_enemy00 {
    TB_OBJECT(o_enemy12, o_enemy00)
public:
    void on_create() override;
};

class o_enemy12a : public o_enemy12 {
    TB_OBJECT(o_enemy12a, o_enemy12)
public:
    void on_create() override;
};

}  // namespace tb
