// The game controller: the game state's globals, the step clock, the continue
// after the last hero died, and the pause.
#pragma once
#include <array>
#include <string>
#include "controllers/controller.h"
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

// What the continue takes from the room's section object: the stage
// controller (o_stage) carries these, and the continue finds them on the one
// instance of o_stage or a child.
struct ContinueBonus {
    virtual ~ContinueBonus() = default;
    double ammo_add = 20;  // ammunition given to each player
    double lv_add = 0;     // weapon levels given to each player
};

class o_game : public Instance {
    TB_OBJECT(o_game, Instance)
public:
    static constexpr int continue_delay = 200;  // steps from the last hero's death to the replay

    // The pause.
    bool pause = false;
    int pause_bg = -1;  // screenshot sprite while paused, -1 otherwise
    int sel = 0;        // menu cursor
    std::array<std::string, 2> pause_menu{"继续游戏", "返回标题画面"};
    int col = 16777215;  // colour of the item being drawn

    // Both players at full health.
    void reset_attr();
    // Every global back to its start value (back_room excepted).
    void reset();
    // The last hero is gone: stop the music, count the game over and replay the room later.
    void player_die();

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int index) override;  // 0: the continue
    void on_draw_gui() override;
    void on_clean_up() override;
    void dump_vars(VarWriter& out) const override;

private:
    void enter_pause();
    void leave_pause();
    void free_pause_bg();
};

inline o_game* game_ctrl() { return controller<o_game>(); }

}  // namespace tb
