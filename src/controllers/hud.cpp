#include "controllers/hud.h"

#include <string>
#include "core/camera.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

constexpr uint32_t c_leave = 4235519;  // orange
constexpr uint32_t c_dead = 255;       // red
constexpr double hud_left = 24, hud_top = 24;
constexpr double block_w = 64;  // the second player's block lies this far right
constexpr int hp_cells = 8, gauge_cells = 4;
constexpr double cell_gap = 4;

// The level blinks faster the closer the next hit is to costing it.
bool level_shown(double endu) {
    if (lt(endu, 3)) return true;
    if (eq(endu, 3)) return less_time(50, 25);
    if (eq(endu, 4)) return less_time(20, 10);
    return false;
}

// `count` cells from (x, y), 4 pixels apart: the first `full` in frame `on`, the rest in `off`.
void cells(double x, double y, double full, int count, int on, int off) {
    int k = 0;
    for (; lt(k, full); ++k) draw_sprite(spr_hud_cell, on, x + cell_gap * k, y);
    for (; k < count; ++k) draw_sprite(spr_hud_cell, off, x + cell_gap * k, y);
}

void block(const GameGlobals& g, int i, double bx, double by) {
    if (truthy(g.leave[i])) {
        show_en_shadow_text(bx, by, "Leave", fa_left, c_leave);
        return;
    }
    if (le(g.hp[i], 0)) {
        show_en_shadow_text(bx, by, "Dead", fa_left, c_dead);
        return;
    }
    draw_sprite(spr_hud_frame, 0, bx, by);
    draw_sprite(spr_hud_weapon, g.vice[i], bx + 4, by);
    show_en_shadow_text(bx + 26, by, num_string(g.ammo[i], 2));
    draw_sprite(spr_hud_player, i, bx, by + 9);
    // A cell for each point of health: the first player's frames 0 and 1, the second's 2 and 3.
    cells(bx + 9, by + 9, g.hp[i], hp_cells, 2 * i, 2 * i + 1);
    if (level_shown(g.endu[i])) {
        show_en_shadow_text(bx, by + 18, "Lv");
        show_en_shadow_text(bx + 16, by + 18, num_string(g.lv[i], 1));
    }
    cells(bx + 25, by + 18, g.ex[i], gauge_cells, 4, 5);
}

}  // namespace

void draw_hud() {
    const GameGlobals& g = globals();
    const double bx0 = cam_x() + hud_left, by = cam_y() + hud_top;
    for (int i = 0; i <= g.last_player(); ++i) block(g, i, bx0 + block_w * i, by);
}

}  // namespace tb
