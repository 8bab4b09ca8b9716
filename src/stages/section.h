// The section frame: what every gameplay room's section object adds to the
// stage controller. A section starts the room's music, places the heroes and
// the view, and then leads the heroes through its phases: each phase may ease
// a camera bound along, waits until every hero passes its test and then sets
// new bounds, until the exit phase locks the heroes, clears the enemies that
// came in and fades into the next room.
//
// An ordinary section is all data (a SectionRoom); the boss rooms share the
// room start and the fade and run their fight themselves.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "controllers/o_stage.h"

namespace tb {

// One of the stage controller's four camera bounds.
enum class Bound { min_x, max_x, min_y, max_y };

// A value a passing phase gives a bound.
struct BoundValue {
    enum class Kind { constant, room_right, room_bottom, view_x, view_y };
    Kind kind = Kind::constant;
    double value = 0;  // for constant

    // Implicit, so that a constant reads as a plain number in the tables.
    BoundValue(double v) : value(v) {}
    constexpr explicit BoundValue(Kind k) : kind(k) {}
};
inline const BoundValue room_right{BoundValue::Kind::room_right};    // room_width - 400
inline const BoundValue room_bottom{BoundValue::Kind::room_bottom};  // room_height - 240
// The view's position as read at the start of the step: freezes that edge where it stands.
inline const BoundValue view_x{BoundValue::Kind::view_x};
inline const BoundValue view_y{BoundValue::Kind::view_y};

struct BoundSet {
    Bound bound;
    BoundValue value;
};

// A bound moved by ease_rate per step towards its target, in one direction only:
// a rising bound that is already at or above its target stays.
struct Easing {
    Bound bound;
    bool rises;
    double target = 0;                  // a constant ...
    std::optional<Bound> target_bound;  // ... or the other bound of the axis
};
inline Easing rise(Bound b, double to) { return {b, true, to, std::nullopt}; }
inline Easing rise(Bound b, Bound to) { return {b, true, 0, to}; }
inline Easing fall(Bound b, double to) { return {b, false, to, std::nullopt}; }
inline Easing fall(Bound b, Bound to) { return {b, false, 0, to}; }

// One comparison of a phase's test, with the game's tolerance. Hero
// conditions must hold for every hero; a view condition reads the view's x.
struct Condition {
    enum class Subject { hero_x, hero_y, view_x };
    enum class Cmp { at_least, at_most, below };
    Subject subject;
    Cmp cmp;
    double value;

    bool holds(double v) const;
};
inline Condition x_ge(double v) { return {Condition::Subject::hero_x, Condition::Cmp::at_least, v}; }
inline Condition x_le(double v) { return {Condition::Subject::hero_x, Condition::Cmp::at_most, v}; }
inline Condition y_ge(double v) { return {Condition::Subject::hero_y, Condition::Cmp::at_least, v}; }
inline Condition y_le(double v) { return {Condition::Subject::hero_y, Condition::Cmp::at_most, v}; }
inline Condition y_lt(double v) { return {Condition::Subject::hero_y, Condition::Cmp::below, v}; }
inline Condition view_x_ge(double v) { return {Condition::Subject::view_x, Condition::Cmp::at_least, v}; }

// A wait phase sets `then` when its test passes; the exit phase ends the section.
struct Phase {
    std::vector<Easing> easings;  // in this order, before the test
    std::vector<Condition> test;  // all must hold
    std::vector<BoundSet> then;   // in this order, once it passes
    bool exit = false;
};

// Where a section puts the view's top-left corner after its starting bounds.
enum class ViewStart { left_top, left_bottom };  // (min_x, min_y) or (min_x, max_y)

struct SectionRoom {
    int music;                      // for bgm_play
    double born_x, born_y;          // the first hero's feet; the second stands 24 px behind
    std::string state;              // the heroes' first state
    std::vector<BoundSet> start;    // starting bounds (constants), in order
    std::optional<ViewStart> view;  // none: the view stays where the room starts it
    std::vector<Phase> phases;      // wait phases, then the exit phase last
    int next_room;
};

// C++ base of every section object; the object data's parent is o_stage.
class Section : public o_stage {
public:
    using Parent = o_stage;                    // C++ base only: its object is its parent's
    static constexpr double ease_rate = 4;     // pixels per step
    static constexpr int exit_pause = 30;      // steps from the exit to the fade
    static constexpr double fade_rate = 0.03;  // alpha per step
    static constexpr double fade_end = 1.2;    // the room changes once alpha is above it

    double& bound(Bound b);
    // Whether every hero meets every hero condition (true with no hero or no condition).
    bool heroes_pass(const std::vector<Condition>& test) const;
    // The room's music, the heroes at the birth point (facing right) in their first state.
    void start_room(int music, double x, double y, const std::string& state);
    // One step of the fade; true once it has gone far enough to leave the room.
    bool fade_step();
};

// An ordinary section: its whole behaviour is its room's table.
class OrdinarySection : public Section {
public:
    using Parent = Section;  // C++ base only: its object is its parent's
    virtual const SectionRoom& room_table() const = 0;

    int exit_phase() const { return int(room_table().phases.size()) - 1; }
    int fade_phase() const { return exit_phase() + 2; }

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;  // 0: the pause after the exit is over

private:
    // The view's top-left corner as the last End Step left it, read at the start of a Step.
    struct View {
        double x, y;
    };
    void run_phase(const Phase& phase, View view);
    bool passes(const std::vector<Condition>& test, View view) const;
    void ease(const Easing& e);
    double value_of(const BoundValue& v, View view) const;
    void exit_section();
};

}  // namespace tb
