// The punches as a player makes them: the hitbox each posture opens, when it
// is open, the wave a weapon level adds, the chain while attack is held and
// how each punch ends.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "core/animation.h"
#include "player/o_bullet_p.h"
#include "player/o_hitbox_p.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The posture picks the set-up in ready() and, in the tests below, the expected offsets and
// animation.
enum class Posture { stand, squat, air };

const char* name(Posture p) { return p == Posture::stand ? "stand" : p == Posture::squat ? "squat" : "air"; }

// A hero of player n ready to punch in the posture: on the floor, crouching
// with down held, or falling from high up.
o_corvel& ready(PlayerWorld& pw, int n, Posture posture, double facing) {
    // The floor goes in before the hero, for the air posture too; that hero starts high enough to
    // be still falling 18 ticks later.
    pw.floor();
    if (posture == Posture::air) return pw.hero(n, 300, 40, "fall", facing);
    // Down is pressed before the hero exists and is not released here, so the crouch lasts through
    // the punch.
    if (posture == Posture::squat) pw.key(n, Key::down, true);
    return pw.hero(n, 300, PlayerWorld::stand_y, posture == Posture::squat ? "squat" : "stand", facing);
}

o_hitbox_p* hitbox_of(PlayerWorld& pw, const o_corvel& h) { return dynamic_cast<o_hitbox_p*>(pw.w().get(h.hitbox)); }

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

}  // namespace

TEST(HeroPunch, EachPostureOpensItsHitboxFromTick3To9WithItsWaveAtALevel) {
    struct Case {
        Posture posture;
        double dx, dy;
        const char* state;
    };
    const Case postures[] = {
        {Posture::stand, 12, -20, "punch"}, {Posture::squat, 12, -12, "spunch"}, {Posture::air, 10, -20, "apunch"}};
    for (const Case& c : postures) {
        for (int n : {0, 1}) {
            for (double facing : {1.0, -1.0}) {
                for (double lv : {0.0, 1.0, 2.0}) {
                    const std::string what = std::string(name(c.posture)) + " player " + std::to_string(n) +
                                             " facing " + std::to_string(int(facing)) + " level " +
                                             std::to_string(int(lv));
                    PlayerWorld pw(n);
                    pw.g().lv[n] = lv;
                    o_corvel& h = ready(pw, n, c.posture, facing);
                    pw.tap(n, Key::attack);
                    pw.step(2);
                    ASSERT_EQ(h.anim, c.state) << what;
                    EXPECT_EQ(h.hitbox, noone) << what;
                    pw.step();  // tick 3
                    o_hitbox_p* box = hitbox_of(pw, h);
                    ASSERT_NE(box, nullptr) << what;
                    EXPECT_TRUE(started(pw.sounds(), snd_punch)) << what;
                    EXPECT_EQ(box->sprite_index, spr_hitbox_hero) << what;
                    EXPECT_EQ(box->ap, 1) << what;
                    EXPECT_EQ(box->delay, 8) << what;
                    EXPECT_EQ(box->n, n) << what;
                    EXPECT_EQ(box->owner, h.id) << what;
                    EXPECT_EQ(box->image_xscale, facing) << what;

                    // The wave starts 12 in front (the air punch's too) and has flown one step.
                    const int wave_obj = lv == 0 ? -1 : h.pblt[int(lv) - 1];
                    const int waves = pw.count(obj::o_blt_p04) + pw.count(obj::o_blt_p05);
                    EXPECT_EQ(waves, lv == 0 ? 0 : 1) << what;
                    if (wave_obj >= 0) {
                        EXPECT_EQ(wave_obj, n == 0 ? (lv == 1 ? obj::o_blt_p04 : obj::o_blt_p05)
                                                   : (lv == 1 ? obj::o_blt_p04b : obj::o_blt_p05b));
                        auto* wave = dynamic_cast<o_bullet_p*>(pw.w().find(wave_obj, 0));
                        ASSERT_NE(wave, nullptr) << what;
                        EXPECT_DOUBLE_EQ(wave->xstart, h.x + 12 * facing) << what;
                        EXPECT_DOUBLE_EQ(wave->ystart, h.y + c.dy) << what;
                        EXPECT_DOUBLE_EQ(wave->x, h.x + 18 * facing) << what;
                        EXPECT_EQ(wave->xd, facing) << what;
                        EXPECT_EQ(wave->image_xscale, facing) << what;
                        EXPECT_EQ(wave->direction, facing > 0 ? 0 : 180) << what;
                        EXPECT_EQ(wave->owner, h.id) << what;
                        EXPECT_EQ(wave->n, n) << what;
                    }
                    // Open for six ticks, following the hero.
                    for (int tick = 3; tick < 9; ++tick) {
                        box = hitbox_of(pw, h);
                        ASSERT_NE(box, nullptr) << what << " tick " << tick;
                        EXPECT_DOUBLE_EQ(box->x, h.x + c.dx * facing) << what << " tick " << tick;
                        EXPECT_DOUBLE_EQ(box->y, h.y + c.dy) << what << " tick " << tick;
                        pw.step();
                    }
                    EXPECT_EQ(h.hitbox, noone) << what << " closes at tick 9";
                    EXPECT_EQ(pw.count(obj::o_hitbox_p), 0) << what;
                }
            }
        }
    }
}

TEST(HeroPunch, EndsAfter18TicksInTheRestingPostureOrTheAirStateItsRiseCallsFor) {
    struct Case {
        Posture posture;
        bool rising;
        const char* after;
    };
    for (const Case c : {Case{Posture::stand, false, "stand"}, Case{Posture::squat, false, "squat"},
                         Case{Posture::air, false, "fall"}, Case{Posture::air, true, "jump"}}) {
        PlayerWorld pw;
        o_corvel& h = c.rising ? (pw.floor(), pw.hero(0, 300, PlayerWorld::stand_y)) : ready(pw, 0, c.posture, 1);
        if (c.rising) {
            pw.key(0, Key::jump, true);  // held: still rising 18 ticks after the punch
            pw.step();
        }
        pw.tap(0, Key::attack);
        pw.step(17);
        EXPECT_NE(h.anim, c.after) << c.after;
        pw.step();
        EXPECT_EQ(h.anim, c.after) << c.after;
        if (c.rising) {
            EXPECT_LT(h.yspd, 0);
        }
    }
}

TEST(HeroPunch, HeldAttackChainsAPunchEvery11TicksTurningToTheInput) {
    PlayerWorld pw;
    pw.g().lv[0] = 1;
    o_corvel& h = ready(pw, 0, Posture::stand, 1);
    pw.key(0, Key::attack, true);
    std::vector<int> opened;    // steps at which a new hitbox opened
    std::vector<double> sides;  // its side of the hero
    int last = noone;
    for (int step = 1; step <= 40; ++step) {
        if (step == 12) pw.key(0, Key::left, true);  // during the first punch's entry 3
        pw.step();
        if (h.hitbox != noone && h.hitbox != last) {
            opened.push_back(step);
            sides.push_back(hitbox_of(pw, h)->x - h.x);
            last = h.hitbox;
        }
        EXPECT_LE(pw.count(obj::o_hitbox_p), 1) << "never two hitboxes";
    }
    // The first punch from the stand, then a restart at each entry 3 (tick 11),
    // whose hitbox opens three ticks later.
    EXPECT_EQ(opened, (std::vector<int>{3, 14, 25, 36}));
    EXPECT_EQ(sides, (std::vector<double>{12, -12, -12, -12}));
    EXPECT_EQ(h.x, 300) << "a punch stands still";
    EXPECT_EQ(pw.count(obj::o_blt_p04), 0) << "each wave is gone after 3 steps";
}

TEST(HeroPunch, TheWeaponLevelIsReadAtTheBlow) {
    PlayerWorld pw;
    o_corvel& h = ready(pw, 0, Posture::stand, 1);
    pw.tap(0, Key::attack);
    pw.step(2);
    pw.g().lv[0] = 2;  // gained before the blow: this punch sends the level-2 wave
    pw.step();
    EXPECT_EQ(pw.count(obj::o_blt_p05), 1);
    pw.g().lv[0] = 0;  // lost after the blow: nothing taken back
    pw.step();
    EXPECT_EQ(pw.count(obj::o_blt_p05), 1);
    (void)h;
}

TEST(HeroPunch, LandingDuringAnAirPunchClosesItsHitbox) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 300, PlayerWorld::stand_y - 12, "fall");
    // At about 3 a step the 12 pixels to the floor take some four steps, so the landing comes
    // after the hitbox opens at tick 3.
    h.yspd = 3;
    pw.tap(0, Key::attack);
    pw.step(3);
    ASSERT_EQ(h.anim, "apunch");
    ASSERT_NE(h.hitbox, noone);
    // This is tick 5, well before the usual closing at tick 9, so it is the landing that closed
    // the hitbox.
    pw.step(2);
    EXPECT_NE(h.anim, "apunch");
    EXPECT_EQ(h.hitbox, noone);
    EXPECT_EQ(pw.count(obj::o_hitbox_p), 0);
}
