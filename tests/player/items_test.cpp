// The dropped items: their hop and fall, their lifetime and blinking, and the
// reward each gives the player whose hero touches it first.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "core/common.h"
#include "platform/draw.h"
#include "player/items.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Creates an object that must be an item. A wrong object number throws here, which fails the test
// at once instead of letting it use a null pointer. Tests that outlive the item keep its id, since
// the reference is no use after it is collected.
o_item_b& item(int object, double x, double y) {
    auto* i = dynamic_cast<o_item_b*>(create(x, y, object));
    if (!i) throw std::runtime_error("not an item");
    return *i;
}

int sounds_of(const std::vector<int>& sounds, int snd) { return int(std::count(sounds.begin(), sounds.end(), snd)); }

// One player's share of the globals, in the order that the brace lists below rely on: lv, hp,
// ammo, ex, endu.
struct Player {
    double lv, hp, ammo, ex, endu;
    bool operator==(const Player&) const = default;
};

Player player(PlayerWorld& pw, int n) {
    const GameGlobals& g = pw.g();
    return {g.lv[n], g.hp[n], g.ammo[n], g.ex[n], g.endu[n]};
}

void set_player(PlayerWorld& pw, int n, const Player& p) {
    GameGlobals& g = pw.g();
    g.lv[n] = p.lv;
    g.hp[n] = p.hp;
    g.ammo[n] = p.ammo;
    g.ex[n] = p.ex;
    g.endu[n] = p.endu;
}

// Lets GoogleTest print a Player in failure messages and through PrintToString. It has to live in
// the namespace of Player to be found.
std::ostream& operator<<(std::ostream& o, const Player& p) {
    return o << "lv " << p.lv << " hp " << p.hp << " ammo " << p.ammo << " ex " << p.ex << " endu " << p.endu;
}

}  // namespace

TEST(Item, HopsUpThenFallsAtMostSixAStepOntoThePlatformBelow) {
    PlayerWorld pw;
    pw.plat(0, 300, 1600, 16);
    o_item_b& it = item(obj::o_item_b, 100, 100);
    EXPECT_EQ(it.depth, 8);
    EXPECT_EQ(it.hw, 4);
    EXPECT_EQ(it.hh, 7);
    EXPECT_EQ(it.mask_index, it.sprite_index);
    // A model of the motion runs beside the item. Speed grows by 0.2 before each move, so the
    // first step rises 1.8 and the tenth has speed 0.
    double y = 100, yspd = -2;
    int k = 0;
    while (it.air == 1 && k < 200) {
        pw.step();
        ++k;
        yspd = std::min(yspd + 0.2, 6.0);
        // The landing step is left out of the comparison, because there the platform decides where
        // the item ends and not the speed.
        if (it.air == 1) {
            y += yspd;
            EXPECT_NEAR(it.y, y, 1e-9) << k;
            EXPECT_NEAR(it.yspd, yspd, 1e-9) << k;
        }
        if (k < 10) {
            EXPECT_LT(it.y, 100) << "rising first, step " << k;
        }
        EXPECT_EQ(it.x, 100) << "never sideways";
    }
    EXPECT_EQ(it.air, 0);
    EXPECT_EQ(it.y, 299) << "resting on the platform";
    // From -2, the speed reaches 6 in the 40th step, so landing after the 45th means that capped
    // steps were among those compared.
    EXPECT_GT(k, 45) << "reached the cap of 6 on the way";
    pw.step(5);
    EXPECT_EQ(it.y, 299);
    // The platform goes: the item falls again.
    pw.w().with(obj::o_plat, [](Instance& p) { p.world().destroy(p); });
    // This step only has to notice that the support is gone; the drop itself is checked one step
    // later.
    pw.step();
    EXPECT_EQ(it.air, 1);
    pw.step();
    EXPECT_GT(it.y, 299);
}

TEST(Item, LiesStillFor180StepsThenBlinksTwoStepsInFourForTheLast120) {
    PlayerWorld pw(0, true);
    pw.floor();  // walls are not drawn: the picture is the item's alone
    o_item_b& it = item(obj::o_item_ammo, 100, PlayerWorld::stand_y);
    // Draws a reference picture under a fixed view, with or without the item, and returns its
    // hash. Frames are compared by hash alone.
    auto picture = [&](bool with) {
        Renderer& r = *pw.renderer;
        r.begin_frame(0);
        r.set_view(0, 0, 400, 240);
        if (with) draw_sprite(it.sprite_index, 0, it.x, it.y);
        r.begin_gui();
        r.end_frame();
        return r.frame_hash();
    };
    const int id = it.id;
    uint64_t shown = 0, hidden = 0;
    for (int k = 1; k < 300; ++k) {
        // Pictures around the change and at the end only: drawing is slow.
        pw.w().drawing = (k >= 170 && k < 190) || k >= 290;
        pw.step();
        ASSERT_TRUE(pw.w().get(id)) << k;
        EXPECT_EQ(it.step, k < 180 ? 0 : 1) << k;
        if (!pw.w().drawing) continue;
        // Read before picture() is called, since that draws new frames and replaces the hash.
        const uint64_t drawn = pw.renderer->frame_hash();
        // The references are taken once, at the first drawn step (170). The item must be at rest
        // by then, or its later frames would differ by position and not by blinking.
        if (!shown) {
            ASSERT_EQ(it.air, 0);
            shown = picture(true);
            hidden = picture(false);
            // If both hashes were equal, the visibility checks below could not tell shown from
            // hidden.
            ASSERT_NE(shown, hidden);
        }
        // While blinking, clock values with remainder 0 or 1 modulo 4 show the item, and 2 or 3
        // hide it.
        const bool visible = k < 180 || std::fmod(pw.g().time, 4) < 2;
        EXPECT_EQ(drawn, visible ? shown : hidden) << "step " << k << " time " << pw.g().time;
    }
    pw.step();
    EXPECT_FALSE(pw.w().get(id)) << "300 steps after it was made";
}

// In the row {2, 8, 45, 4, 0} the gauge goes from 4 to its fifth point. Level 2 and health 8 are
// already full, so ammunition gets the 8, and 45 + 8 stops at 50. The fifth point also empties ex
// and sets endu to 0, even when no level is gained.
TEST(Item, EachGivesItsRewardAndIsConsumedWithItsSoundEvenWhenItGivesNothing) {
    struct Case {
        int object;
        Player before, after;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_item_b, {0, 8, 0, 0, 2}, {0, 8, 0, 1, 2}},
        {obj::o_item_b, {1, 5, 0, 3, 2}, {1, 5, 0, 4, 2}},
        // The fifth point: the level first, then health, then ammunition.
        {obj::o_item_b, {0, 5, 0, 4, 3}, {1, 5, 0, 0, 0}},
        {obj::o_item_b, {1, 8, 0, 4, 1}, {2, 8, 0, 0, 0}},
        {obj::o_item_b, {2, 7, 10, 4, 1}, {2, 8, 10, 0, 0}},
        {obj::o_item_b, {2, 8, 10, 4, 1}, {2, 8, 18, 0, 0}},
        {obj::o_item_b, {2, 8, 45, 4, 0}, {2, 8, 50, 0, 0}},
        {obj::o_item_hp, {0, 7, 0, 2, 0}, {0, 8, 0, 2, 0}},
        {obj::o_item_hp, {1, 8, 3, 2, 1}, {1, 8, 3, 2, 1}},
        {obj::o_item_ammo, {0, 8, 10, 0, 0}, {0, 8, 18, 0, 0}},
        {obj::o_item_ammo, {0, 8, 45, 0, 0}, {0, 8, 50, 0, 0}},
        {obj::o_item_ammo, {0, 8, 50, 0, 0}, {0, 8, 50, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PlayerWorld pw;
        pw.floor();
        pw.hero(0, 100, PlayerWorld::stand_y);
        set_player(pw, 0, c.before);
        o_item_b& it = item(c.object, 100, PlayerWorld::stand_y - 10);
        const int id = it.id;
        pw.step();  // collectable in its first step, while still rising
        const std::string what = pw.w().objects().name(c.object) + " at " + testing::PrintToString(c.before);
        EXPECT_FALSE(pw.w().get(id)) << what;
        EXPECT_EQ(player(pw, 0), c.after) << what;
        // Exactly one sound is expected in every row, including those whose values stay the same.
        EXPECT_EQ(sounds_of(pw.sounds(), snd_confirm), 1) << what;
    }
}

TEST(Item, FiveGaugePointsRaiseTheLevel) {
    PlayerWorld pw;
    pw.floor();
    pw.hero(0, 100, PlayerWorld::stand_y);
    set_player(pw, 0, {0, 8, 0, 0, 3});
    for (int i = 1; i <= 5; ++i) {
        item(obj::o_item_b, 100, PlayerWorld::stand_y);
        pw.step();
        EXPECT_EQ(pw.count(obj::o_item_b), 0) << i;
        // The gauge reads 1, 2, 3, 4 and then 0, as the fifth point is spent on the level.
        EXPECT_EQ(pw.g().ex[0], i % 5) << i;
    }
    EXPECT_EQ(player(pw, 0), (Player{1, 8, 0, 0, 0}));
}

TEST(Item, GoesToThePlayerWhoseHeroTouchedItAndOnceWhenBothDid) {
    {
        PlayerWorld pw(1);
        pw.floor();
        pw.hero(0, 100, PlayerWorld::stand_y);
        pw.hero(1, 300, PlayerWorld::stand_y);
        pw.g().ammo = {10, 10};
        item(obj::o_item_ammo, 300, PlayerWorld::stand_y);
        pw.step();
        EXPECT_EQ(pw.g().ammo[0], 10);
        EXPECT_EQ(pw.g().ammo[1], 18);
    }
    // Both orders of creation are tried, so the result cannot depend on which hero comes first in
    // the world.
    for (int first : {0, 1}) {
        PlayerWorld pw(1);
        pw.floor();
        pw.hero(first, 100, PlayerWorld::stand_y);
        pw.hero(1 - first, 102, PlayerWorld::stand_y);
        o_item_b& it = item(obj::o_item_b, 101, PlayerWorld::stand_y);
        const int id = it.id;
        pw.step();
        EXPECT_FALSE(pw.w().get(id));
        // The sum is checked because either hero may get the point; 2 would mean that both were
        // rewarded.
        EXPECT_EQ(pw.g().ex[0] + pw.g().ex[1], 1) << "given once";
        EXPECT_EQ(sounds_of(pw.sounds(), snd_confirm), 1);
    }
}
