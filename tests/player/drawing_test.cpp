// What a player sees of a hero: each frame against the same frame drawn where
// it belongs, so a shift, a missing copy or a wrong opacity shows as a
// different picture.
#include <gtest/gtest.h>
#include "core/animation.h"
#include "core/common.h"
#include "player/effects.h"
#include "player_fixture.h"
#include "platform/draw.h"

using namespace tb;
using namespace tb::test;

namespace {

struct Sprite {
    int spr;
    double frame, x, y, xscale, alpha;
};

// The picture of these sprites alone, with the world's camera.
uint64_t reference(PlayerWorld& pw, std::initializer_list<Sprite> sprites) {
    Renderer& r = *pw.renderer;
    const Camera& c = pw.w().camera;
    r.begin_frame(0);
    r.set_view(c.x, c.y, c.w, c.h);
    for (const Sprite& s : sprites)
        draw_sprite_ext(s.spr, s.frame, s.x, s.y, s.xscale, 1, 0, 16777215, s.alpha);
    r.begin_gui();
    r.end_frame();
    return r.frame_hash();
}

// The picture of the world's next step.
uint64_t stepped(PlayerWorld& pw) {
    pw.step();
    return pw.renderer->frame_hash();
}

// A hero held in one frame: the wall state draws and does nothing else.
o_corvel& still_hero(PlayerWorld& pw, double frame, double facing) {
    o_corvel& h = pw.hero(0, 150, 120, "wall", facing);
    h.anim_map["wall"].time = std::nullopt;   // no entries to advance through
    h.image_index = frame;
    return h;
}

}  // namespace

TEST(HeroDrawing, FramesAreShiftedForwardInTheFacingOrLifted) {
    struct Case { double frame, dx, dy; };
    for (const Case c : {Case{0, 0, 0}, Case{6, 0, -1}, Case{10, 0, -1}, Case{8, 0, 0},
                         Case{17, 2, 0}, Case{39, 2, 0}, Case{28, 1, 0}, Case{29, 0, 0}}) {
        for (double facing : {1.0, -1.0}) {
            PlayerWorld pw(0, true);
            o_corvel& h = still_hero(pw, c.frame, facing);
            const uint64_t drawn = stepped(pw);
            EXPECT_EQ(drawn, reference(pw, {{spr_corvel, c.frame, h.x + facing * c.dx, h.y + c.dy, facing, 1}}))
                << "frame " << c.frame << " facing " << facing;
        }
    }
}

TEST(HeroDrawing, TheWithdrawIsTwoFadedCopiesEitherSide) {
    PlayerWorld pw(1, true);
    o_corvel& h = pw.hero(1, 150, 120, "leave", -1);
    pw.step(5);
    ASSERT_DOUBLE_EQ(h.sx, 5);
    const uint64_t drawn = stepped(pw);   // sx 6, opacity 0.7
    EXPECT_EQ(drawn, reference(pw, {{spr_corvel2, 0, 150 - 6, 120, -1, h.image_alpha},
                                    {spr_corvel2, 0, 150 + 6, 120, -1, h.image_alpha}}));
}

TEST(HeroDrawing, AProtectedHeroIsHiddenOneStepInThree) {
    PlayerWorld pw(0, true);
    o_corvel& h = still_hero(pw, 0, 1);
    h.miss_time = 30;
    const uint64_t empty = reference(pw, {});
    const uint64_t hero = reference(pw, {{spr_corvel, 0, 150, 120, 1, 1}});
    for (int i = 0; i < 32; ++i) {
        const uint64_t drawn = stepped(pw);
        const double t = pw.g().time;
        const bool hidden = t < 30 && std::fmod(t, 3) == 0;
        EXPECT_EQ(drawn, hidden ? empty : hero) << "time " << t;
    }
}

TEST(EffectDrawing, TheBlastDrawsItsSmokeEightPixelsBack) {
    for (double facing : {1.0, -1.0}) {
        PlayerWorld pw(0, true);
        auto* e = create<o_eft05>(150, 120);
        e->image_xscale = facing;
        e->image_speed = 0;
        e->image_index = 2;
        EXPECT_EQ(stepped(pw), reference(pw, {{e->sprite_index, 2, 150, 120, facing, 1}}));
        e->image_index = 3;
        EXPECT_EQ(stepped(pw), reference(pw, {{e->sprite_index, 3, 150 - 8 * facing, 120, facing, 1}}));
    }
}
