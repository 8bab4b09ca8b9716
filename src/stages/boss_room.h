// The boss-room frame: the fight of a stage's last room, on top of the boss
// room's start (BossSection: boss music, heroes standing and held, the
// continue's bonus). It creates the room's boss and, driven by the boss's
// reports (the boss hook, User Event 0: the end of the entrance, the start of
// the death, the end of the death series), releases the heroes, clears the
// field, shows the stage's clear text and fades into the next room.
//
// A boss room derives from BossRoomFrame, gives its boss_room() and
// boss_room_end(), and creates its boss in make_boss(). The plain frame's
// phases are the Phase enum; a room whose fight runs otherwise (a room timer
// instead of the intro report, a second boss, no clear text) replaces
// boss_report / on_alarm with answers built from the protected steps, and
// says where its clear text and its fade fall.
#pragma once
#include <string>
#include "stages/section.h"

namespace tb {

// How a boss room ends once its boss is dead.
struct BossRoomEnd {
    std::string clear_text;     // drawn from text_phase() on; empty: none
    int next_room = -1;
    bool raises_stage = true;   // the stage number goes up as the room is left
    bool music_stops = true;    // at the start of the boss's death
};

class BossRoomFrame : public BossSection {
public:
    // The plain frame's phases, kept in `step`.
    enum Phase : int { entrance = 0, fight = 1, dying = 2, cleared = 3, fade_out = 4 };

    static constexpr int clear_delay = 50;   // steps from the end of the death to the clear
    static constexpr int clear_time = 150;   // steps the clear text stands before the fade
    static constexpr double text_y = 112;    // the clear text's top, below the view's top

    int boss = noone;   // the boss made in Create

    virtual const BossRoomEnd& boss_room_end() const = 0;
    // Creates the room's boss (keeping it in `boss` where the room needs it).
    virtual void make_boss() = 0;
    // The step values from which the clear text is drawn and in which the fade runs.
    virtual int text_phase() const { return cleared; }
    virtual int fade_phase() const { return fade_out; }

    void on_create() override;                 // the boss room's start, then the boss
    void boss_report(BossReport what) override;
    void on_alarm(int index) override;         // 0: the end sequence's timer
    void on_step() override;                   // the fade and the room change
    void on_draw() override;                   // the heads-up display, then the clear text
    void dump_vars(VarWriter& out) const override;

protected:
    // The heroes are released; `step` becomes `next`.
    void start_fight(int next);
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

}  // namespace tb
