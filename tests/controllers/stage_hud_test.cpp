// The heads-up display as it reaches the picture: every HUD sprite frame is a
// single pixel of its own colour, so the frame shows which frame was drawn
// where; the texts come from the renderer's list of this frame's texts.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <tuple>
#include "stage_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

constexpr uint32_t white = 16777215, orange = 4235519, red = 255;
constexpr double cam_x0 = 100, cam_y0 = 50;  // the HUD follows the view

// (sprite, frame, x, y) in view pixels.
using Drawn = std::tuple<int, int, int, int>;
// (text, x, y, colour) in view pixels.
using Text = std::tuple<std::string, double, double, uint32_t>;

const int hud_sprites[] = {spr_hud_cell, spr_hud_frame, spr_hud_player, spr_hud_weapon};
constexpr uint8_t marker_blue = 77;

struct HudWorld : StageWorld {
    HudWorld() : StageWorld(2000, 1000, true) {
        for (int s = 0; s < 4; ++s) {
            SpriteAsset spr;
            spr.number = hud_sprites[s];
            spr.name = "hud" + std::to_string(s);
            spr.width = spr.height = 1;
            spr.frame_count = 6;
            for (int f = 0; f < 6; ++f)
                spr.frames.push_back(Image{1, 1, {uint8_t(10 + 60 * s), uint8_t(10 + 30 * f), marker_blue, 255}});
            this->f.sprite(std::move(spr));
        }
        enter(1);
        cam() = {cam_x0, cam_y0, 400, 240};
    }
    // Draws one frame with the game state as given.
    void draw(int players, std::function<void(GameGlobals&)> state) {
        GameGlobals& gl = g();
        gl.two = players - 1;
        state(gl);
        step();
    }
    std::set<Drawn> sprites() const {
        std::set<Drawn> out;
        auto px = renderer->pixels();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 400; ++x) {
                const uint8_t* p = &px[((3 * y + 1) * 1200 + 3 * x + 1) * 4];
                if (p[2] != marker_blue) continue;
                out.insert({hud_sprites[(p[0] - 10) / 60], (p[1] - 10) / 30, x, y});
            }
        return out;
    }
    // The texts themselves, without their black shadows.
    std::vector<Text> texts() const {
        std::vector<Text> out;
        for (const DrawnText& t : renderer->texts())
            if (t.colour != 0 && !t.gui) out.emplace_back(t.text, t.x - cam_x0, t.y - cam_y0, t.colour);
        return out;
    }
};

// `count` cells of one frame from x, 4 pixels apart.
std::set<Drawn> row(int frame, int x, int y, int count) {
    std::set<Drawn> out;
    for (int k = 0; k < count; ++k) out.insert({spr_hud_cell, frame, x + 4 * k, y});
    return out;
}
std::set<Drawn> operator+(std::set<Drawn> a, const std::set<Drawn>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST(StageHud, OnePlayerShowsOnlyTheFirstBlock) {
    HudWorld hw;
    hw.draw(1, [](GameGlobals& g) {
        g.hp = {5, 0};
        g.vice = {1, 2};
        g.ammo = {7, 9};
        g.lv = {2, 1};
        g.ex = {3, 1};
        g.leave = {0, 1};  // the second player's globals are not shown in one-player mode
    });
    const std::set<Drawn> expect =
        std::set<Drawn>{{spr_hud_frame, 0, 24, 24}, {spr_hud_weapon, 1, 28, 24}, {spr_hud_player, 0, 24, 33}} +
        row(0, 33, 33, 5) + row(1, 53, 33, 3) + row(4, 49, 42, 3) + row(5, 61, 42, 1);
    EXPECT_EQ(hw.sprites(), expect);
    EXPECT_EQ(hw.texts(), (std::vector<Text>{{"07", 50, 24, white}, {"Lv", 24, 42, white}, {"2", 40, 42, white}}));
    EXPECT_EQ(hw.renderer->texts().size(), 12u) << "each text over a shadow of three copies";
}

TEST(StageHud, SecondPlayersBlockAndWords) {
    struct Case {
        const char* what;
        std::function<void(GameGlobals&)> state;
        std::set<Drawn> sprites;
        std::vector<Text> texts;
    };
    // The second player's block at 64 to the right: its badge and health cells in its own frames.
    const std::set<Drawn> second_full =
        std::set<Drawn>{{spr_hud_frame, 0, 88, 24}, {spr_hud_weapon, 2, 92, 24}, {spr_hud_player, 1, 88, 33}} +
        row(2, 97, 33, 8) + row(5, 113, 42, 4);
    const std::set<Drawn> first_low =
        std::set<Drawn>{{spr_hud_frame, 0, 24, 24}, {spr_hud_weapon, 0, 28, 24}, {spr_hud_player, 0, 24, 33}} +
        row(0, 33, 33, 1) + row(1, 37, 33, 7) + row(4, 49, 42, 4);
    // clang-format off
    const Case cases[] = {
        {"the first dead, the second at full health",
         [](GameGlobals& g) {
             g.hp = {0, 8};
             g.vice = {0, 2};
             g.ammo = {0, 50};
             g.lv = {0, 0};
             g.ex = {0, 0};
         },
         second_full,
         {{"Dead", 24, 24, red}, {"50", 114, 24, white}, {"Lv", 88, 42, white}, {"0", 104, 42, white}}},
        {"the second withdrawn; one health cell, a full gauge, no ammunition",
         [](GameGlobals& g) {
             g.hp = {1, 8};
             g.ammo = {0, 0};
             g.lv = {1, 0};
             g.ex = {4, 0};
             g.leave = {0, 1};
         },
         first_low,
         {{"00", 50, 24, white}, {"Lv", 24, 42, white}, {"1", 40, 42, white}, {"Leave", 88, 24, orange}}},
        {"withdrawn shows Leave whatever the health, below 0 shows Dead",
         [](GameGlobals& g) {
             g.hp = {-1, 0};
             g.leave = {0, 1};
         },
         {},
         {{"Dead", 24, 24, red}, {"Leave", 88, 24, orange}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudWorld hw;
        hw.draw(2, c.state);
        EXPECT_EQ(hw.sprites(), c.sprites);
        EXPECT_EQ(hw.texts(), c.texts);
    }
}

TEST(StageHud, LevelBlinksAsTheNextHitNearsALoss) {
    struct Case {
        double endu;
        int period, shown;  // over one period of the step clock, the level shows in its first `shown` steps
    } cases[] = {{0, 50, 50}, {2, 50, 50}, {3, 50, 25}, {4, 20, 10}, {5, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("endu " + std::to_string(c.endu));
        HudWorld hw;
        for (int t = 0; t < 2 * c.period; ++t) {
            hw.draw(1, [&](GameGlobals& g) {
                g.endu = {c.endu, 0};
                g.time = 1000 + t;  // the step clock; 1000 is a whole number of both periods
            });
            const auto texts = hw.texts();
            const bool lv =
                std::any_of(texts.begin(), texts.end(), [](const Text& x) { return std::get<0>(x) == "Lv"; });
            const bool digit =
                std::any_of(texts.begin(), texts.end(), [](const Text& x) { return std::get<1>(x) == 40; });
            EXPECT_EQ(lv, t % c.period < c.shown) << "time " << 1000 + t;
            EXPECT_EQ(digit, lv) << "the level number blinks with its label";
            EXPECT_EQ(texts.size(), lv ? 3u : 1u) << "the ammunition always shows";
        }
    }
}
