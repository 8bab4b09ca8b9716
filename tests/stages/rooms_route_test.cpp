// Every ordinary room played through from its start: the route reaches each
// phase at its mark, the exit ends the room, and the room that follows is the
// next in the chain.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "pilot.h"
#include "stages/section.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {
namespace {

struct RoomCase {
    const char* name;
    int room;
    int next;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class RoomRoute : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomRoute, PlaysThroughEveryPhaseToTheNextRoom) {
    const RoomCase& rc = GetParam();
    StageWorld sw;
    sw.enter(rc.room, 1);
    sw.clear_enemies();  // the route is about the way, not the fights
    Pilot pilot(sw.w(), [&](const Controls& c) { sw.hold(0, c); });
    ASSERT_TRUE(room_routes().contains(rc.name)) << rc.name << " has no route";
    const std::string err = pilot.fly(room_routes().at(rc.name));
    ASSERT_EQ(err, "") << rc.name;
    // The exit has passed: locked, then the fade, then the next room.
    ASSERT_NE(sw.stage(), nullptr);
    EXPECT_EQ(sw.stage()->lock, 1) << rc.name;
    // Nothing that hurts waits on the exit's screen: the heroes stand there locked for 70 steps.
    const double vx = cam_x(), vy = cam_y(), near = 64;
    for (const PlacedInstance& p : game_assets().room(rc.room)->instances) {
        const int obj = sw.w().objects().find(p.object);
        if (!sw.w().objects().is_a(obj, obj::o_enemy) && !sw.w().objects().is_a(obj, obj::o_bullet_e)) continue;
        EXPECT_FALSE(p.x > vx - near && p.x < vx + view_w + near && p.y > vy - near && p.y < vy + view_h + near)
            << rc.name << ": " << p.object << " at " << p.x << ", " << p.y << " by the exit";
    }
    int waited = 0;
    while (sw.w().room() == rc.room && waited < 100) {
        sw.step();
        ++waited;
    }
    EXPECT_EQ(sw.w().room(), rc.next) << rc.name;
    EXPECT_LE(waited, 70) << rc.name;
}

INSTANTIATE_TEST_SUITE_P(
    OrdinaryRooms, RoomRoute,
    ::testing::Values(RoomCase{"r_stage0a", r_stage0a, r_stage0b}, RoomCase{"r_stage0b", r_stage0b, r_stage0c},
                      RoomCase{"r_stage1a", r_stage1a, r_stage1b}, RoomCase{"r_stage1b", r_stage1b, r_stage1c},
                      RoomCase{"r_stage1c", r_stage1c, r_stage1d}, RoomCase{"r_stage2a", r_stage2a, r_stage2b},
                      RoomCase{"r_stage2b", r_stage2b, r_stage2c}, RoomCase{"r_stage2c", r_stage2c, r_stage2d},
                      RoomCase{"r_stage3a", r_stage3a, r_stage3b}, RoomCase{"r_stage3b", r_stage3b, r_stage3c},
                      RoomCase{"r_stage3c", r_stage3c, r_stage3d}, RoomCase{"r_stage4a", r_stage4a, r_stage4b}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb::stagetest
