// The boss-room frame: the fight of a stage's last room. It starts the room
// (boss music, heroes standing and held, the continue's richer bonus), creates
// the room's boss and, driven by the boss's reports (the end of the entrance,
// the start of the death, the end of the death series) or by its own timer,
// releases the heroes, clears the field, shows the stage's clear text and
// fades into the next room.
//
// Every boss room is a row of one table (boss_room.cpp): birth point, boss
// and where, its floor range, a timed start, and how the room ends. A room
// whose fight runs otherwise (its own machine, a second boss, no clear text) derives
// from BossRoomFrame and overrides only what differs, with answers built from
// the protected steps, and says where its clear text and its fade fall.
#pragma once
#include <string>
#include "stages/section.h"

namespace tb {

// How a boss room ends once its boss is dead.
struct BossRoomEnd {
    std::string clear_text;  // drawn from text_phase() on; empty: none
    int next_room = -1;
    bool raises_stage = true;  // the stage number goes up as the room is left
    bool music_stops = true;   // at the start of the boss's death
};

// A row names what it sets (designated initialisers); a room that makes its
// own boss leaves out `boss` and where.
struct BossRoomRow {
    int section;                    // the room's section object
    double born_x, born_y;          // the heroes' birth point
    int boss = -1;                  // -1: none made by the frame (the room's make_boss makes its own)
    double boss_x = 0, boss_y = 0;  // made there, facing the heroes (left)
    BossRoomEnd end;
    double floor_min_x = 0, floor_max_x = 0;  // given to a FloorRange boss; both 0: none
    int start_delay = 0;  // steps from the room's start to the fight; 0: the boss's fight_starts report
};

class BossRoomFrame : public Section {
public:
    using Parent = Section;  // C++ base only: its object is its parent's
    // The plain frame's phases, kept in `step`.
    enum Phase : int { entrance = 0, fight = 1, dying = 2, cleared = 3, fade_out = 4 };

    static constexpr int clear_delay = 50;    // steps from the end of the death to the clear
    static constexpr int clear_time = 150;    // steps the clear text stands before the fade
    static constexpr double text_y = 112;     // the clear text's top, below the view's top
    static constexpr double ammo_bonus = 50;  // the continue's bonus in a boss room
    static constexpr double lv_bonus = 1;

    int boss = noone;  // the boss made in Create

    // This room's row of the table.
    const BossRoomRow& row() const;
    const BossRoomEnd& boss_room_end() const { return row().end; }
    // Creates the room's boss and keeps it in `boss`.
    virtual void make_boss();
    // The step values from which the clear text is drawn and in which the fade runs.
    virtual int text_phase() const { return cleared; }
    virtual int fade_phase() const { return fade_out; }

    void boss_report(BossReport what) override;
    void on_create() override;          // the room's start, the boss, and a timed start's timer
    void on_alarm(int index) override;  // 0: a timed start, then the end sequence's timer
    void on_step() override;            // the fade and the room change
    void on_draw() override;            // the heads-up display, then the clear text
    void dump_vars(VarWriter& out) const override;

protected:
    // The heroes are released; `step` becomes `next`.
    void start_fight(int next);
    // A timed start has just started the fight.
    virtual void fight_started() {}
    // The boss has started to die, in the fight: by default the field is cleared.
    virtual void boss_dying();
    // The boss has started to die: its shots go (all of them, or the ordinary
    // ones only), and with `music_stops` the music.
    void clear_field(bool only_normal, bool music_stops);
    // The stage is won: `step` becomes `next`, the clear sound, no more pause
    // or hero input, and clear_time steps later the fade.
    void show_clear(int next);
    // Once the fade is through and a hero is left: by default the stage number
    // goes up and the next room starts.
    virtual void leave_room();
};

// A boss room that is its row and nothing more.
#define TB_BOSS_ROOM(Name)              \
    class Name : public BossRoomFrame { \
        TB_OBJECT(Name, BossRoomFrame)  \
    };

TB_BOSS_ROOM(o_stage0c)  // room 6, end of stage 1
TB_BOSS_ROOM(o_stage2d)  // room 14, end of stage 3: the knight and its floor range
TB_BOSS_ROOM(o_stage4c)  // room 21, the last of the game: its clear leads to the ending
// o_stage1d, o_stage3d and o_stage4b (rooms 10, 18 and 20) differ: stages/o_stage1d.h,
// stages/o_stage3d.h, stages/o_stage4b.h.

}  // namespace tb
