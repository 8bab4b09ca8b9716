// The stage 2 boss: a core fixed in the machine on the boss room's wall, and
// its three parts, a static part the room places and two guns the room makes
// and switches on. The core is shut and harmless while any part lives; the
// third part's death wakes it, and from then on it alternates a closed phase
// that fires a fan of three shots with an open phase of 90 steps in which it
// can be hurt. None of them moves or turns.
#pragma once
#include <array>
#include "bosses/boss.h"
#include "tb/asset_ids.h"

namespace tb {

// The machine as it stands in room 10, all in one place: the core and its
// parts, each with where it stands. The room makes the core and the guns from
// here (stages/o_stage1d.cpp); the static part is placed by the room's data,
// so that it is made with the room, before the room's section, and the rooms'
// lint test holds it to this place. The core counts its parts from here.
struct CoreMachine {
    struct Piece {
        int object;
        double x, y;
    };
    static constexpr Piece core{obj::o_enemy14, 372, 96};
    static constexpr Piece part{obj::o_enemy13, 304, 136};  // placed by r_stage1d's data
    // Gun 0 starts in "idle", gun 1 fires at once.
    static constexpr std::array<Piece, 2> guns{{{obj::o_enemy15, 304, 152}, {obj::o_enemy15, 304, 168}}};
    static constexpr int parts = 1 + int(guns.size());
};

class o_enemy14 : public Boss {
    TB_OBJECT(o_enemy14, Boss)
public:
    enum class S { wait, shot, idle, die };

    static constexpr int parts = CoreMachine::parts;  // the static part and the two guns
    static constexpr int open_time = 90;              // steps of "idle", the only phase it can be hurt in
    static constexpr int fans = 3;                    // two straight fans, then one that halts and re-aims
    static constexpr double muzzle_dx = 6;            // the fan leaves this far in front (left) of it
    static constexpr double fan_dy = 10;              // its three shots this far apart, one level with it
    static constexpr double fan_turn = 25;            // degrees between them, about straight left

    int sub = parts;      // parts still alive
    double act_time = 0;  // steps left open

    // A part has died; the last one wakes the core.
    void sub_die();

    // State methods (their records are the state table).
    void shot_update(int entry);
    void shot_wrap();
    void idle_start();

    void draw_me() override;
    DeathSeries death_series() const override { return {56, 8}; }

    bool lifted() const override { return false; }  // it sits exactly where the room made it
    void on_create() override;
    const StateTable* state_table() const override;
    void dump_vars(VarWriter& out) const override;

private:
    void idle_logic();  // counts the open phase down
};

// What the core's parts share: where they are put they stand, hittable and
// harmful to touch at once, and their death is a large explosion and one part
// fewer for the core.
class CorePart : public o_enemy {
public:
    using Parent = o_enemy;  // C++ base only: its objects' parent is o_enemy

    bool lifted() const override { return false; }  // it stands exactly where the room made it
    void on_create() override;                      // the enemy base's, then in view and live
    void to_die() override;
};

// The static part: it only plays its animation until it dies.
class o_enemy13 : public CorePart {
    TB_OBJECT(o_enemy13, CorePart)
public:
    enum class S { idle };

    void draw_me() override;
    void on_create() override;
    const StateTable* state_table() const override;
};

// A gun: it waits until the room sets it going, then fires a shell straight
// left on every entry into "shot", once every 130 steps.
class o_enemy15 : public CorePart {
    TB_OBJECT(o_enemy15, CorePart)
public:
    enum class S { wait, idle, shot };

    static constexpr double muzzle_dx = 8;  // the shell leaves this far in front (left) of it

    // The room sets it going in "idle" or in "shot".
    void work(S state);

    // State methods.
    void shot_start();

    void on_create() override;
    const StateTable* state_table() const override;
};

}  // namespace tb
