// Every gameplay room is dressed wherever the camera can stand: at most a tenth
// of the view's 16 x 16 cells may be one flat colour. The rooms are drawn by the
// game itself with the heroes, the section and the enemies held, the camera
// swept over every view position the room allows.
//
// TENEBRIX_DRESSING_FRAMES=DIR writes each room's worst view there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render.h"
#include "support/play.h"
#include "support/scratch.h"
#include "tb/asset_ids.h"

namespace tb {
namespace {

constexpr int cell = 16;                  // room pixels
constexpr int scale = frame_width / 400;  // frame pixels a room pixel
constexpr int cells_x = 400 / cell, cells_y = 240 / cell;
constexpr double most_flat = 0.1;
constexpr int sweep_x = 48, sweep_y = 40;  // camera positions tried, in room pixels

// Cells of the finished frame whose pixels are all one colour.
int flat_cells(std::span<const uint8_t> px) {
    const int side = cell * scale;
    int flat = 0;
    for (int cy = 0; cy < cells_y; ++cy)
        for (int cx = 0; cx < cells_x; ++cx) {
            const auto at = [&](int x, int y) {
                const size_t i = (size_t(cy * side + y) * frame_width + size_t(cx * side + x)) * 4;
                return uint32_t(px[i]) | uint32_t(px[i + 1]) << 8 | uint32_t(px[i + 2]) << 16;
            };
            const uint32_t first = at(0, 0);
            bool same = true;
            for (int y = 0; same && y < side; y += scale)
                for (int x = 0; same && x < side; x += scale) same = at(x, y) == first;
            flat += same;
        }
    return flat;
}

std::vector<double> positions(double room, double view, int step) {
    std::vector<double> out;
    for (double p = 0; p < room - view; p += step) out.push_back(p);
    out.push_back(std::max(0.0, room - view));
    return out;
}

struct Worst {
    double fraction = -1;
    double x = 0, y = 0;
};

TEST(RoomDressing, NoViewOfAGameplayRoomIsMoreThanATenthFlatColour) {
    ASSERT_TRUE(game_hooks().enter_room);
    const test::TempDir config;
    Engine engine;
    const std::string err =
        check::open_game(engine, {TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, config.str()}, 5);
    ASSERT_TRUE(err.empty()) << err;
    Renderer& r = *engine.runtime().renderer;
    const char* frames = std::getenv("TENEBRIX_DRESSING_FRAMES");
    std::ostringstream bad;
    for (int room = r_stage0a; room <= r_stage4c; ++room) {
        game_hooks().enter_room(engine, room, 1);
        World& w = engine.world();
        engine.step();  // the looks' first frames, the section's first bounds
        // Nothing may move the camera but the sweep, nor end the room.
        w.deactivate_object(obj::o_stage);
        w.deactivate_object(obj::o_player);
        w.deactivate_object(obj::o_enemy);
        Worst worst;
        for (double y : positions(w.room_height(), 240, sweep_y))
            for (double x : positions(w.room_width(), 400, sweep_x)) {
                w.camera.x = x;
                w.camera.y = y;
                engine.step();
                ASSERT_EQ(w.camera.x, x) << w.room_name() << ": something moved the camera";
                const double f = double(flat_cells(r.pixels())) / (cells_x * cells_y);
                if (f > worst.fraction) worst = {f, x, y};
            }
        if (frames) {
            w.camera.x = worst.x;
            w.camera.y = worst.y;
            engine.step();
            r.write_png(std::string(frames) + "/" + w.room_name() + ".png");
        }
        if (worst.fraction > most_flat)
            bad << "\n  " << w.room_name() << ": " << int(worst.fraction * 100 + 0.5) << "% flat at view (" << worst.x
                << ", " << worst.y << ")";
    }
    EXPECT_TRUE(bad.str().empty()) << "rooms with views of flat colour:" << bad.str();
}

}  // namespace
}  // namespace tb
