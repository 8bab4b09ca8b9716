// The real game on its own data, brought into a front-end room, with keys
// tapped step by step and the frame's texts at hand.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>
#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/url.h"
#include "support/game_room.h"
#include "tb/asset_ids.h"

namespace tb::test {

// Player 1's default keys and Enter.
inline constexpr int k_enter = 13, k_up = 87, k_down = 83, k_left = 65, k_right = 68;

class FrontEnd : public GameRoom {
public:
    explicit FrontEnd(int room, int players = 1) : GameRoom(room, players, 5) { clear_url_open_calls(); }
    ~FrontEnd() { clear_url_open_calls(); }

    // The keys go down and up again within one step: pressed in the next step.
    void tap(std::initializer_list<int> keys) {
        for (int k : keys) input().set_key(k, true);
        for (int k : keys) input().set_key(k, false);
        step();
    }
    void tap(int key) { tap({key}); }

    template <class T>
    T& only() {
        EXPECT_EQ(w().count(object_of<T>()), 1) << T::object_name;
        auto* t = dynamic_cast<T*>(w().find(object_of<T>(), 0));
        if (!t) throw std::runtime_error(std::string("no ") + T::object_name);
        return *t;
    }

    // The texts of the last frame drawn.
    const std::vector<DrawnText>& texts() { return e.runtime().renderer->texts(); }
    std::optional<DrawnText> text(const std::string& s) {
        for (const DrawnText& t : texts())
            if (t.text == s) return t;
        return std::nullopt;
    }
    bool shows(const std::string& s) { return text(s).has_value(); }
    // A text at its place in its colour, drawn in the room (not the GUI).
    void expect_text(const std::string& s, double x, double y, uint32_t colour) {
        const std::optional<DrawnText> t = text(s);
        ASSERT_TRUE(t) << "\"" << s << "\" is not drawn";
        EXPECT_EQ(*t, (DrawnText{s, x, y, colour, false})) << s;
    }

    // Names of the sounds started in the last step.
    std::vector<std::string> sounds() { return e.sounds_started().get<std::vector<std::string>>(); }
};

}  // namespace tb::test
