// What a player sees of a hero: each frame against the same frame drawn where
// it belongs, so a shift, a missing copy or a wrong opacity shows as a
// different picture.
#include <gtest/gtest.h>
#include "core/animation.h"
#include "core/common.h"
#include "player/effects.h"
#include "player/o_bshadow.h"
#include "player_fixture.h"
#include "platform/draw.h"

using namespace tb;
using namespace tb::test;

namespace {

// One expected draw call. What it leaves out is fixed in reference(): vertical scale 1 and angle
// 0, with the same colour argument for every sprite.
struct Sprite {
    int spr;
    double frame, x, y, xscale, alpha;
};

// The picture of these sprites alone, with the world's camera.
uint64_t reference(PlayerWorld& pw, std::initializer_list<Sprite> sprites) {
    // This is the renderer the world itself draws with, so a call here replaces the frame it last
    // held. Keep the hash of a stepped picture in a variable before drawing its reference.
    Renderer& r = *pw.renderer;
    // Read at the time of the call: after a step, the reference uses the view that the step left
    // behind.
    const Camera& c = pw.w().camera;
    r.begin_frame(0);
    r.set_view(c.x, c.y, c.w, c.h);
    // Drawn in list order, which matters where translucent sprites overlap.
    for (const Sprite& s : sprites) draw_sprite_ext(s.spr, s.frame, s.x, s.y, s.xscale, 1, 0, 16777215, s.alpha);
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
    // Without this the step could move image_index on from the frame set below.
    anim_destroy(h);  // no entries to advance through
    h.image_index = frame;
    return h;
}

}  // namespace

TEST(HeroDrawing, FramesAreShiftedForwardInTheFacingOrLifted) {
    struct Case {
        double frame, dx, dy;
    };
    // dx counts along the facing and dy down the screen: frame 17 is expected at x 152 facing
    // right and 148 facing left, frame 6 at y 119 either way. Frames 8 and 29 check that
    // neighbours of adjusted frames stay put.
    for (const Case c : {Case{0, 0, 0}, Case{6, 0, -1}, Case{10, 0, -1}, Case{8, 0, 0}, Case{17, 2, 0}, Case{39, 2, 0},
                         Case{28, 1, 0}, Case{29, 0, 0}}) {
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
    // The offsets below rest on this: sx grows by one a step, so the sixth step draws the copies
    // at 144 and 156.
    ASSERT_DOUBLE_EQ(h.sx, 5);
    const uint64_t drawn = stepped(pw);  // sx 6, opacity 0.7
    EXPECT_EQ(drawn, reference(pw, {{spr_corvel2, 0, 150 - 6, 120, -1, h.image_alpha},
                                    {spr_corvel2, 0, 150 + 6, 120, -1, h.image_alpha}}));
}

TEST(HeroDrawing, AProtectedHeroIsHiddenOneStepInThree) {
    PlayerWorld pw(0, true);
    o_corvel& h = still_hero(pw, 0, 1);
    h.miss_time = 30;
    // Both pictures are made once, before the loop, so the comparison relies on the camera and the
    // hero staying still throughout.
    const uint64_t empty = reference(pw, {});
    const uint64_t hero = reference(pw, {{spr_corvel, 0, 150, 120, 1, 1}});
    for (int i = 0; i < 32; ++i) {
        const uint64_t drawn = stepped(pw);
        const double t = pw.g().time;
        // The time is the one after the step. At 27 the hero is hidden; at 30, though also a
        // multiple of three, he is shown because the protection has run out.
        const bool hidden = t < 30 && std::fmod(t, 3) == 0;
        EXPECT_EQ(drawn, hidden ? empty : hero) << "time " << t;
    }
}

TEST(EffectDrawing, TheBlastDrawsItsSmokeEightPixelsBack) {
    for (double facing : {1.0, -1.0}) {
        PlayerWorld pw(0, true);
        auto* e = create<o_eft05>(150, 120);
        e->image_xscale = facing;
        // Holds the frame, so that the indices 2 and 3 set by hand are the ones drawn.
        e->image_speed = 0;
        e->image_index = 2;
        EXPECT_EQ(stepped(pw), reference(pw, {{e->sprite_index, 2, 150, 120, facing, 1}}));
        e->image_index = 3;
        // Back means against the facing: x 142 when facing right, 158 when facing left.
        EXPECT_EQ(stepped(pw), reference(pw, {{e->sprite_index, 3, 150 - 8 * facing, 120, facing, 1}}));
    }
}

// ---- the dash afterimage ----

TEST(Afterimage, LeftWhereADashStartsWithTheHerosFrameAndFacing) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, "stand", -1);
    h.image_index = 7;
    // The key goes down before the step, so that single step both starts the dash and leaves the
    // afterimage.
    pw.tap(0, Key::rush);
    pw.step();
    ASSERT_EQ(h.anim, "rush");
    ASSERT_EQ(pw.count(obj::o_bshadow), 1);
    auto* s = dynamic_cast<o_bshadow*>(pw.w().find(obj::o_bshadow, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(s->image_xscale, -1);
    EXPECT_EQ(s->image_index, 7) << "the frame of the step the dash started in";
    EXPECT_EQ(s->depth, 9);
    EXPECT_EQ(s->image_speed, 0);
}

TEST(Afterimage, FadesByThreeHundredthsAStepAndGoesAtItsThirtyFourthStep) {
    PlayerWorld pw;
    auto* s = create<o_bshadow>(100, 100);
    // After step 33 the opacity is 1 - 0.99 = 0.01 and the afterimage still exists; a 34th fade
    // would take it to -0.02, below zero.
    for (int k = 1; k <= 33; ++k) {
        pw.step();
        ASSERT_TRUE(pw.w().get(s->id)) << k;
        EXPECT_NEAR(s->image_alpha, 1 - 0.03 * k, 1e-9) << k;
    }
    pw.step();
    EXPECT_FALSE(pw.w().get(s->id));
}

TEST(Afterimage, DrawnTintedWithSomeFramesLiftedOrShiftedForward) {
    struct Case {
        double frame, dx, dy;
    };
    // Frame 9.6 shows that a fractional index counts as the frame it has reached: it is drawn as
    // 9, with the lift of 9. Frame 28 is not shifted here, though the hero's own frame 28 is.
    for (const Case c : {Case{0, 0, 0}, Case{6, 0, -1}, Case{9, 0, -1}, Case{8, 0, 0}, Case{17, 2, 0}, Case{21, 2, 0},
                         Case{28, 0, 0}, Case{9.6, 0, -1}}) {
        for (double facing : {1.0, -1.0}) {
            PlayerWorld pw(0, true);
            auto* s = create<o_bshadow>(150, 120);
            s->image_index = c.frame;
            s->image_xscale = facing;
            const uint64_t drawn = stepped(pw);
            // The frame is built by hand because reference() draws without a shader. The opacity
            // is read after the step, so it includes that step's fade.
            Renderer& r = *pw.renderer;
            r.begin_frame(0);
            r.set_view(0, 0, 400, 240);
            shader_set(sh_shadow);
            draw_sprite_ext(spr_bshadow, std::floor(c.frame), 150 + facing * c.dx, 120 + c.dy, facing, 1, 0, 16777215,
                            s->image_alpha);
            shader_reset();
            r.begin_gui();
            r.end_frame();
            EXPECT_EQ(drawn, r.frame_hash()) << "frame " << c.frame << " facing " << facing;
            // The same sprite without the shader must hash differently; otherwise the match above
            // would prove nothing about the tint.
            EXPECT_NE(drawn, reference(pw, {{spr_bshadow, std::floor(c.frame), 150 + facing * c.dx, 120 + c.dy, facing,
                                             s->image_alpha}}))
                << "tinted";
        }
    }
}
