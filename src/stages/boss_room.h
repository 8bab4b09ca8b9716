// The boss-room frame: the section object of a stage's last room. It creates
// the room's boss, keeps the heroes locked until the fight begins and, once
// the boss has died, clears the field, shows the stage's clear text and fades
// into the next room. Its progress is driven by the boss's reports (the boss
// hook, User Event 0): the end of the entrance, the start of the death and the
// end of the death series.
//
// A boss room derives from BossRoomFrame, gives its setup() and creates its
// boss in make_boss(). The plain frame's phases are those of the Phase enum;
// a room whose fight runs otherwise (a room timer instead of the intro
// report, a second boss, no clear text) replaces on_user_event / on_alarm
// with its own answers built from the steps below, and says where its clear
// text and its fade fall.
#pragma once
#include <string>
#include "controllers/o_stage.h"

namespace tb {

// What a boss room is made of.
struct BossRoomSetup {
    double born_x = 0, born_y = 0;   // the first hero's feet; the second stands 24 px behind
    std::string clear_text;          // empty: the room shows none
    int next_room = -1;
    bool raises_stage = true;        // the stage number goes up as the room is left
};

class BossRoomFrame : public o_stage {
public:
    // The plain frame's phases, kept in `step`.
    enum Phase : int { entrance = 0, fight = 1, dying = 2, cleared = 3, fade_out = 4 };

    static constexpr int clear_delay = 50;     // steps from the end of the death to the clear
    static constexpr int clear_time = 150;     // steps the clear text stands before the fade
    static constexpr double fade_rate = 0.03;  // alpha per step
    static constexpr double fade_end = 1.2;    // the room changes once alpha is above it
    static constexpr double text_y = 112;      // the clear text's top, below the view's top
    static constexpr double ammo_bonus = 50;   // the continue's bonus in a boss room
    static constexpr double lv_bonus = 1;

    int boss = noone;   // the boss made in Create

    virtual const BossRoomSetup& setup() const = 0;
    // Creates the room's boss (and keeps it in `boss` where the room needs it).
    virtual void make_boss() = 0;
    // The step values at which the clear text appears and the fade runs.
    virtual int text_phase() const { return cleared; }
    virtual int fade_phase() const { return fade_out; }

    void on_create() override;
    void on_user_event(int number) override;   // 0: one report of the boss
    void on_alarm(int index) override;         // 0: the end sequence's timer
    void on_step() override;                   // the fade and the room change
    void on_draw() override;                   // the heads-up display, then the clear text
    void dump_vars(VarWriter& out) const override;

protected:
    // The steps the rooms' answers are made of.
    // The heroes are released and `step` becomes `next`.
    void start_fight(int next);
    // The boss has started to die: its shots (all, or only the ordinary ones) go,
    // and with `music_stops` the music.
    void clear_field(bool only_normal, bool music_stops);
    // The stage is won: the clear sound, no more pause or hero input, and
    // clear_time steps later the fade.
    void show_clear(int next);
    // The room is left: by default the stage number goes up and the next room starts.
    virtual void leave_room();
};

}  // namespace tb
