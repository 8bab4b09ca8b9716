// The twelve ordinary sections as tables: each phase's easings, test and new
// bounds, in the order they run. Every hero must pass every test; the rooms'
// layouts (tools/make_rooms.py) are fitted to these thresholds.
#include "stages/sections.h"

#include "tb/asset_ids.h"

namespace tb {

namespace {

using enum Bound;

// Stage 1: the ruins.

const SectionRoom& table_0a() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage0, .born_x = 104, .born_y = 191, .state = "appear",
        .start = {}, .view = std::nullopt,
        .phases = {
            {.test = {x_ge(3032)}, .exit = true},
        },
        .next_room = r_stage0b};
    // clang-format on
    return t;
}

// Five phases, steps 0 to 4; the exit leaves step at 5 for the pause, and the fade is step 6. The
// route climbs on the left, crosses to the right, drops and goes right again. Each turn first
// freezes a bound at the view's present edge and the next phase eases it on from there, so the
// view glides at 4 px a step instead of jumping: a max_x frozen at 200 needs 50 steps to reach a
// min_x of 0. A test that passes sooner cuts the easing short.
const SectionRoom& table_0b() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage0, .born_x = 144, .born_y = 575, .state = "stand",
        .start = {{max_x, 912}, {min_y, 192}}, .view = ViewStart::left_bottom,
        .phases = {
            {.test = {y_le(351), x_le(224)}, .then = {{max_x, view_x}, {min_y, 0}}},
            {.easings = {fall(max_x, min_x)}, .test = {y_lt(176), x_ge(192)},
             .then = {{max_y, view_y}, {max_x, 1200}}},
            {.easings = {fall(max_y, min_y)}, .test = {x_ge(1360)},
             .then = {{min_x, view_x}, {max_y, room_bottom}}},
            {.easings = {rise(min_x, max_x)}, .test = {y_ge(511)},
             .then = {{min_y, view_y}, {max_x, room_right}}},
            {.easings = {rise(min_y, max_y)}, .test = {x_ge(2024)}, .exit = true},
        },
        .next_room = r_stage0c};
    // clang-format on
    return t;
}

// Stage 2: the factory.

const SectionRoom& table_1a() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage1, .born_x = 80, .born_y = 431, .state = "stand",
        .start = {{min_y, 240}, {max_x, 1392}}, .view = ViewStart::left_top,
        .phases = {
            {.test = {x_ge(912)}, .then = {{min_x, view_x}, {min_y, 0}}},
            {.easings = {rise(min_x, 768)}, .test = {x_ge(1712), y_le(143)},
             .then = {{min_x, view_x}, {max_y, view_y}, {max_x, room_right}}},
            {.easings = {rise(min_x, 1600), fall(max_y, min_y)}, .test = {x_ge(2240)}, .exit = true},
        },
        .next_room = r_stage1b};
    // clang-format on
    return t;
}

// max_x opens to 1184 in the same step that freezes min_x, because min_x then rises to 448, past
// the old limit of 304; from 304 that takes 36 steps. Meanwhile max_y falls to 720, where min_y
// already stands, which closes vertical scrolling until the second phase sets min_y to 0. The
// third phase closes min_x up to max_x for the climb, and the last brings max_y down to min_y.
const SectionRoom& table_1b() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage1, .born_x = 80, .born_y = 1183, .state = "stand",
        .start = {{min_y, 720}, {max_x, 304}}, .view = ViewStart::left_bottom,
        .phases = {
            {.test = {x_ge(544), y_le(895)}, .then = {{min_x, view_x}, {max_y, view_y}, {max_x, 1184}}},
            {.easings = {rise(min_x, 448), fall(max_y, 720)}, .test = {x_ge(1312)},
             .then = {{min_x, view_x}, {min_y, 0}}},
            {.easings = {rise(min_x, max_x)}, .test = {x_ge(1472), y_lt(160)},
             .then = {{max_x, room_right}, {max_y, view_y}}},
            {.easings = {fall(max_y, min_y)}, .test = {x_ge(2256)}, .exit = true},
        },
        .next_room = r_stage1c};
    // clang-format on
    return t;
}

// A way down, so it is min_y that follows the heroes. The first test freezes it at the view's top
// and the next phase raises it to 496: from 476 that takes 5 steps, and a view already at 496 or
// lower in the room leaves it alone. The last phase raises it to max_y, which ends vertical
// scrolling before the exit at x 1264.
const SectionRoom& table_1c() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage1, .born_x = 56, .born_y = 127, .state = "stand",
        .start = {{max_x, 0}}, .view = ViewStart::left_top,
        .phases = {
            {.test = {y_ge(616)}, .then = {{min_y, view_y}, {max_x, 528}}},
            {.easings = {rise(min_y, 496)}, .test = {y_ge(1072)}, .then = {{min_y, view_y}, {max_x, room_right}}},
            {.easings = {rise(min_y, max_y)}, .test = {x_ge(1264)}, .exit = true},
        },
        .next_room = r_stage1d};
    // clang-format on
    return t;
}

// Stage 3: the castle.

const SectionRoom& table_2a() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage2, .born_x = 56, .born_y = 143, .state = "stand",
        .start = {}, .view = std::nullopt,
        .phases = {
            {.test = {x_ge(2800)}, .exit = true},
        },
        .next_room = r_stage2b};
    // clang-format on
    return t;
}

// No easing is needed, since moving max_x out to the room's right end only widens the range. Until
// then the view's right edge can reach 368 + 400 = 768, so the point x 592 that opens it is within
// view. The exit is upward: y must be strictly below 48, with x at 1040 or more.
const SectionRoom& table_2b() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage2, .born_x = 112, .born_y = 96, .state = "fall",
        .start = {{max_x, 368}}, .view = std::nullopt,
        .phases = {
            {.test = {x_ge(592), y_ge(768)}, .then = {{max_x, room_right}}},
            {.test = {x_ge(1040), y_lt(48)}, .exit = true},
        },
        .next_room = r_stage2c};
    // clang-format on
    return t;
}

// This room doubles back: the heroes climb on the right and leave on the left, hence the x_le
// tests. Closing min_x up to max_x holds the view during the climb; putting min_x back to 0 in one
// go then frees the way left to the exit at x 56. Lowering a lower bound pushes nothing, so only
// the max_y that follows is eased.
const SectionRoom& table_2c() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage2, .born_x = 80, .born_y = 1855, .state = "stand",
        .start = {{min_y, 1424}}, .view = ViewStart::left_bottom,
        .phases = {
            {.test = {x_ge(656), y_lt(1568)}, .then = {{min_y, 0}, {min_x, view_x}}},
            {.easings = {rise(min_x, max_x)}, .test = {x_le(680), y_lt(176)},
             .then = {{min_x, 0}, {max_y, view_y}}},
            {.easings = {fall(max_y, min_y)}, .test = {x_le(56)}, .exit = true},
        },
        .next_room = r_stage2d};
    // clang-format on
    return t;
}

// Stage 4: the ice caverns.

const SectionRoom& table_3a() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage3, .born_x = 56, .born_y = 191, .state = "stand",
        .start = {}, .view = std::nullopt,
        .phases = {
            {.test = {x_ge(2512)}, .exit = true},
        },
        .next_room = r_stage3b};
    // clang-format on
    return t;
}

// Both new bounds can be constants set at once: the view has already reached x 448, so a min_x of
// 448 does not push it on, and raising max_y from 0 to 240 only gives it more room. With no hero
// condition in the first test, heroes_pass has nothing to reject.
const SectionRoom& table_3b() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage3, .born_x = 56, .born_y = 143, .state = "stand",
        .start = {{max_y, 0}}, .view = std::nullopt,
        .phases = {
            // The view itself, not the heroes, opens the way down.
            {.test = {view_x_ge(448)}, .then = {{min_x, 448}, {max_y, 240}}},
            {.test = {x_ge(1776)}, .exit = true},
        },
        .next_room = r_stage3c};
    // clang-format on
    return t;
}

// The birth height, y 143, already meets y_lt(144), while 144 itself fails. Two heroes still at
// their starting distance of 24 px cannot both fit the window, so they have to close up first.
const SectionRoom& table_3c() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage3, .born_x = 48, .born_y = 143, .state = "stand",
        .start = {}, .view = std::nullopt,
        .phases = {
            // A window 16 px wide, both ends included, that every hero must stand in at once.
            {.test = {x_ge(360), x_le(376), y_lt(144)}, .exit = true},
        },
        .next_room = r_stage3d};
    // clang-format on
    return t;
}

// Stage 5: the dark fortress.

const SectionRoom& table_4a() {
    // clang-format off
    static const SectionRoom t{
        .music = bgm_stage0, .born_x = 64, .born_y = 1887, .state = "stand",
        .start = {{min_y, 1440}}, .view = ViewStart::left_bottom,
        .phases = {
            {.test = {x_ge(560), y_lt(1568)}, .then = {{min_x, view_x}, {min_y, 0}}},
            {.easings = {rise(min_x, max_x)}, .test = {x_ge(784)}, .exit = true},
        },
        .next_room = r_stage4b};
    // clang-format on
    return t;
}

}  // namespace

// The tables are function statics, built on the first call and kept to the program's end. on_step
// asks for its table each step and holds references into it, so a table must not be returned by
// value or rebuilt.
const SectionRoom& o_stage0a::room_table() const { return table_0a(); }
const SectionRoom& o_stage0b::room_table() const { return table_0b(); }
// In table_1a max_x is opened to the room's right end before min_x rises to 1600, which lies
// beyond the earlier limit of 1392. The last phase moves min_x and max_y in the same step, each at
// its own 4 px.
const SectionRoom& o_stage1a::room_table() const { return table_1a(); }
const SectionRoom& o_stage1b::room_table() const { return table_1b(); }
const SectionRoom& o_stage1c::room_table() const { return table_1c(); }
const SectionRoom& o_stage2a::room_table() const { return table_2a(); }
const SectionRoom& o_stage2b::room_table() const { return table_2b(); }
const SectionRoom& o_stage2c::room_table() const { return table_2c(); }
const SectionRoom& o_stage3a::room_table() const { return table_3a(); }
const SectionRoom& o_stage3b::room_table() const { return table_3b(); }
const SectionRoom& o_stage3c::room_table() const { return table_3c(); }
// In table_4a min_y drops from 1440 to 0 once the heroes are right of 560 and above 1568, and
// min_x closes up to max_x. The exit tests x alone, so height does not matter there.
const SectionRoom& o_stage4a::room_table() const { return table_4a(); }

TB_REGISTER_OBJECT(o_stage0a)
TB_REGISTER_OBJECT(o_stage0b)
TB_REGISTER_OBJECT(o_stage1a)
TB_REGISTER_OBJECT(o_stage1b)
TB_REGISTER_OBJECT(o_stage1c)
TB_REGISTER_OBJECT(o_stage2a)
TB_REGISTER_OBJECT(o_stage2b)
TB_REGISTER_OBJECT(o_stage2c)
TB_REGISTER_OBJECT(o_stage3a)
TB_REGISTER_OBJECT(o_stage3b)
TB_REGISTER_OBJECT(o_stage3c)
TB_REGISTER_OBJECT(o_stage4a)

}  // namespace tb
