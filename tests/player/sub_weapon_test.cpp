// The sub-weapons as a player uses them: each pose fires its weapon at tick 6
// from its own point, pays for it then, refuses without the ammunition and
// plays out; the second hero fires its own objects.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include "core/animation.h"
#include "player/o_bullet_p.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Stand, squat and air each select a start state, a height and, for the squat, a held key in
// ready().
enum class Posture { stand, squat, air };

// A hero of player n on the floor, crouching with down held, or falling from high up.
o_corvel& ready(PlayerWorld& pw, int n, Posture posture, double facing, double x = 300) {
    pw.floor();
    if (posture == Posture::air) return pw.hero(n, x, 40, "fall", facing);
    if (posture == Posture::squat) pw.key(n, Key::down, true);
    return pw.hero(n, x, PlayerWorld::stand_y, posture == Posture::squat ? "squat" : "stand", facing);
}

// Counts through o_bullet_p although each weapon has an object of its own: the first test finds a
// shot this way whose object_index is an entry of wblt.
int shots(PlayerWorld& pw) { return pw.count(obj::o_bullet_p); }

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

}  // namespace

TEST(HeroSubWeapon, EachPoseFiresItsWeaponAtTick6FromItsPointAndPaysThen) {
    struct Case {
        int vice;
        Posture posture;
        const char* state;
        double dx, dy;
        int sound;
    };
    // clang-format off
    const Case cases[] = {
        {0, Posture::stand, "cast", 5, -18, snd_cast},  {0, Posture::squat, "scast", 5, -8, snd_cast},
        {0, Posture::air, "acast", 5, -18, snd_cast},   {1, Posture::stand, "shot", 16, -22, snd_shot},
        {1, Posture::squat, "sshot", 16, -14, snd_shot}, {1, Posture::air, "ashot", 16, -22, snd_shot},
        {2, Posture::stand, "cast", 5, -18, snd_cast},  {2, Posture::squat, "scast", 5, -8, snd_cast},
        {2, Posture::air, "acast", 5, -18, snd_cast},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int n : {0, 1}) {
            for (double facing : {1.0, -1.0}) {
                const std::string what = std::string(c.state) + " sub-weapon " + std::to_string(c.vice) + " player " +
                                         std::to_string(n) + " facing " + std::to_string(int(facing));
                // A new world for every combination, so no ammunition, held key or flying shot
                // carries over.
                PlayerWorld pw(n);
                pw.g().vice[n] = c.vice;
                pw.g().ammo[n] = 20;
                o_corvel& h = ready(pw, n, c.posture, facing);
                pw.tap(n, Key::weapon);
                // Five steps and then one more pin the firing to tick 6: a shot or a payment even
                // one tick early fails the checks in between.
                pw.step(5);
                ASSERT_EQ(h.anim, c.state) << what;
                EXPECT_EQ(shots(pw), 0) << what;
                EXPECT_EQ(pw.g().ammo[n], 20) << what;
                pw.step();  // tick 6
                ASSERT_EQ(shots(pw), 1) << what;
                // A weapon costs its number plus one, so weapon 2 leaves 17 of 20.
                EXPECT_EQ(pw.g().ammo[n], 20 - (c.vice + 1)) << what;
                EXPECT_TRUE(started(pw.sounds(), c.sound)) << what;
                auto* shot = dynamic_cast<o_bullet_p*>(pw.w().find(obj::o_bullet_p, 0));
                ASSERT_NE(shot, nullptr) << what;
                EXPECT_EQ(shot->object_index, h.wblt[c.vice]) << what;
                // Only the x offset is mirrored by facing: weapon 1 starts at 316 or 284 for a
                // hero at x 300, at the same height either way. The start position is compared
                // because the shot may already have moved.
                EXPECT_DOUBLE_EQ(shot->xstart, h.x + c.dx * facing) << what;
                EXPECT_DOUBLE_EQ(shot->ystart, h.y + c.dy) << what;
                EXPECT_EQ(shot->owner, h.id) << what;
                EXPECT_EQ(shot->n, n) << what;
                EXPECT_EQ(shot->xd, facing) << what;
                EXPECT_EQ(shot->direction, facing > 0 ? 0 : 180) << what;
                // Runs on to tick 26, past the 22 and 24 ticks the poses last in the next test, so
                // a second payment within the pose would show.
                pw.step(20);
                EXPECT_EQ(pw.g().ammo[n], 20 - (c.vice + 1)) << what << ": paid once";
            }
        }
    }
    // The second hero's weapons are its own objects.
    PlayerWorld pw(1);
    o_corvel& h = pw.hero(1, 100, 100);
    // The loop above compares shots with the hero's own wblt, so it would also pass if both heroes
    // shared one table. This pins the second hero's entries.
    EXPECT_EQ(h.wblt, (std::array<int, 3>{obj::o_blt_p00b, obj::o_blt_p01b, obj::o_blt_p02b}));
}

TEST(HeroSubWeapon, ExactlyTheCostFiresOnceAndTheRepeatIsRefusedWhileThePosePlaysOut) {
    // repeat_from is the first tick before which the weapon key is tapped again; length is the
    // tick at which the pose has already given way to `after`.
    struct Case {
        int vice;
        Posture posture;
        const char* pose;
        int repeat_from, length;
        const char* after;
    };
    // The repeat is asked for from the pose's chaining entry on: 5 for a throw, 4 for a shot.
    const Case cases[] = {{0, Posture::stand, "cast", 21, 22, "stand"},
                          {1, Posture::stand, "shot", 22, 24, "stand"},
                          {2, Posture::squat, "scast", 21, 22, "squat"},
                          {1, Posture::air, "ashot", 22, 24, "fall"}};
    for (const Case& c : cases) {
        PlayerWorld pw;
        pw.g().vice[0] = c.vice;
        pw.g().ammo[0] = c.vice + 1;
        o_corvel& h = ready(pw, 0, c.posture, 1);
        std::set<int> fired;
        // Collects ids over all ticks, so a shot seen repeatedly counts once and one that has
        // since vanished still counts. A plain count at the end would miss the latter.
        auto note = [&] { pw.w().with(h.wblt[c.vice], [&](Instance& i) { fired.insert(i.id); }); };
        pw.tap(0, Key::weapon);
        pw.step(6);
        note();
        EXPECT_EQ(pw.g().ammo[0], 0) << c.pose;
        for (int tick = 7; tick <= c.length; ++tick) {
            if (tick >= c.repeat_from) pw.tap(0, Key::weapon);
            pw.step();
            note();
            // The last tick is left out because the pose has ended by then.
            if (tick < c.length) {
                EXPECT_EQ(h.anim, c.pose) << c.pose << " tick " << tick << ": no restart";
            }
        }
        EXPECT_EQ(h.anim, c.after) << c.pose;
        EXPECT_EQ(pw.g().ammo[0], 0) << c.pose;
        EXPECT_EQ(fired.size(), 1u) << c.pose;
    }
}

TEST(HeroSubWeapon, ShortOfTheCostNothingStarts) {
    for (int vice : {0, 1, 2}) {
        for (Posture posture : {Posture::stand, Posture::squat, Posture::air}) {
            PlayerWorld pw;
            pw.g().vice[0] = vice;
            // Weapon 0 gets no ammunition at all, weapon 2 gets 2 of the 3 it costs.
            pw.g().ammo[0] = vice;  // one short
            o_corvel& h = ready(pw, 0, posture, 1);
            const std::string before = h.anim;
            pw.tap(0, Key::weapon);
            pw.step();
            EXPECT_EQ(h.anim, before) << vice;
            // Runs well past tick 6, so a shot fired without its pose would be caught too.
            pw.step(30);
            EXPECT_EQ(shots(pw), 0) << vice;
            EXPECT_EQ(pw.g().ammo[0], vice) << vice;
        }
    }
}

TEST(HeroSubWeapon, APoseCutShortBeforeTick6CostsAndFiresNothing) {
    PlayerWorld pw;
    pw.g().vice[0] = 2;
    pw.g().ammo[0] = 10;
    o_corvel& h = ready(pw, 0, Posture::stand, 1);
    pw.tap(0, Key::weapon);
    pw.step(4);
    ASSERT_EQ(h.anim, "cast");
    pw.shot(h.x, h.y);  // a blow at tick 5
    pw.step();
    ASSERT_EQ(h.anim, "hurt");
    // Long enough for the cancelled tick 6 to have come and gone; had it still fired, 7 would be
    // left.
    pw.step(40);
    EXPECT_EQ(pw.g().ammo[0], 10);
    EXPECT_EQ(shots(pw), 0);
}

TEST(HeroSubWeapon, ARepeatAtTheChainingEntryFiresAgainAndAnAttackPunches) {
    PlayerWorld pw;
    pw.g().vice[0] = 1;
    pw.g().ammo[0] = 10;
    o_corvel& h = ready(pw, 0, Posture::stand, 1, 100);
    pw.tap(0, Key::weapon);
    pw.step(21);  // the shot pose reaches entry 4 at tick 21
    pw.tap(0, Key::weapon);
    pw.step();
    // The state's name is the same before and after a restart, so only the time back at 1 tells
    // them apart.
    EXPECT_EQ(h.anim_time, 1) << "restarted";
    // Brings the second pose from tick 1 to its own tick 6: two shots at 2 each take 10 down to 6.
    pw.step(5);
    EXPECT_EQ(pw.g().ammo[0], 6);
    // Expects the first shot to be still in flight 21 ticks after it was fired.
    EXPECT_EQ(pw.count(obj::o_blt_p01), 2);
    pw.step(15);  // tick 21 again
    // The 6 left would pay for a third shot, so it is the key pressed that decides between firing
    // and punching.
    pw.tap(0, Key::attack);
    pw.step();
    EXPECT_EQ(h.anim, "punch");
}
