// Every room of the game, played, shows the same picture with the backdrop drawn
// from its cached pieces as drawn tile by tile: the camera scrolls, pauses and
// enemies come and go, and the frames of the two are compared step by step.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/files.h"
#include "support/play.h"

namespace tb {
namespace {

constexpr long steps_per_room = 200;

struct Shown {
    std::string room;  // where the game is (a room may lead on to the next)
    long step;
    uint64_t hash;
};

// Plays every room but the start-up one in turn, one or two heroes by turns; the
// same seeds give the same play, whatever the drawing does.
std::vector<Shown> play_every_room(bool cached) {
    const test::TempDir config;
    Engine engine;
    const std::string err =
        check::open_game(engine, {TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, config.str()}, 11);
    if (!err.empty()) {
        ADD_FAILURE() << err;
        return {};
    }
    Renderer& r = *engine.runtime().renderer;
    r.set_backdrop_cache(cached);
    std::vector<Shown> shown;
    for (const RoomAsset& room : engine.assets().rooms) {
        if (room.number < 0 || room.number == engine.assets().first_room) continue;
        const int players = room.number % 2 ? 2 : 1;
        check::RandomPlayer input(23 + room.number, {players, true});
        input.release(*engine.runtime().input);
        game_hooks().enter_room(engine, room.number, players);
        for (long s = 1; s <= steps_per_room; ++s) {
            input.before_step(*engine.runtime().input);
            engine.step();
            if (s % 4) continue;
            const auto px = r.pixels();
            shown.push_back({engine.world().room_name(), s,
                             std::hash<std::string_view>{}({reinterpret_cast<const char*>(px.data()), px.size()})});
        }
        input.release(*engine.runtime().input);
    }
    return shown;
}

TEST(RoomPictures, CachedBackdropShowsWhatDrawingTheLayersShows) {
    ASSERT_TRUE(game_hooks().enter_room);
    const auto direct = play_every_room(false), cached = play_every_room(true);
    ASSERT_EQ(cached.size(), direct.size());
    ASSERT_FALSE(direct.empty());
    for (size_t i = 0; i < direct.size(); ++i)
        ASSERT_EQ(cached[i].hash, direct[i].hash)
            << "the pictures part in " << direct[i].room << " at step " << direct[i].step << " of its play";
}

}  // namespace
}  // namespace tb
