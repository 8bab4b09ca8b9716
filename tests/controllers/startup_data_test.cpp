// The controllers on the game's own data: the object table accepts their
// classes, and the first room starts the game as it should.
#include <gtest/gtest.h>
#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "controllers/o_view.h"
#include "controllers_fixture.h"
#include "platform/assets_load.h"
#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/error.h"

using namespace tb;

// Loads the game's data, builds the object table from it and runs the logo room until the title
// appears. Start must leave the four controllers in place, and they have to be there still after
// the room change.
TEST(StartUpOnGameData, LogoRoomMakesTheControllersAndLeadsToTheTitle) {
    tb::test::ConfigDir cfg;
    Assets assets;
    LoadOptions opts;
    // Nothing here looks at a pixel or a sample, so images and sounds stay undecoded.
    opts.decode_images = false;
    opts.decode_sounds = false;
    auto err = load_assets(std::string(TENEBRIX_SOURCE_DIR) + "/data", assets, opts);
    ASSERT_FALSE(err) << err->what();
    ObjectTable objects;
    const std::string built = objects.build(assets.objects, ClassRegistry::global());
    // An empty string means the build succeeded; it is asserted because the lookups below rely on
    // the finished table.
    ASSERT_EQ(built, "");
    for (const char* name : {"o_logo", "o_game", "o_input", "o_audio", "o_view"})
        EXPECT_TRUE(objects.info(objects.find(name))->factory) << name;

    Runtime rt;
    rt.assets = &assets;
    World w(objects, &assets);
    rt.world = &w;
    RuntimeScope scope(rt);
    w.start(r_logo);
    ASSERT_NE(game_ctrl(), nullptr);
    ASSERT_NE(input_ctrl(), nullptr);
    ASSERT_NE(audio_ctrl(), nullptr);
    ASSERT_NE(view_ctrl(), nullptr);
    EXPECT_EQ(game_ctrl()->object_index, obj::o_game);
    // The 199th step must still end in the logo room and the 200th in the title, which pins the
    // change to one exact step.
    for (int i = 0; i < 199; ++i) w.step();
    EXPECT_EQ(w.room(), r_logo);
    w.step();
    EXPECT_EQ(w.room(), r_title);
    EXPECT_NE(input_ctrl(), nullptr);  // persistent, by their data or their own create
    EXPECT_NE(game_ctrl(), nullptr);
    EXPECT_NE(audio_ctrl(), nullptr);
    EXPECT_NE(view_ctrl(), nullptr);
}

TEST(StartUpOnGameData, EnterRoomStartsTheGameThenGoesToTheRoomWithThePlayers) {
    tb::test::ConfigDir cfg;
    Engine e;
    EngineOptions o;
    o.data_dir = TENEBRIX_SOURCE_DIR "/data";
    o.font_dir = TENEBRIX_BINARY_DIR;
    o.config_dir = cfg.str();
    o.seed = 3;
    ASSERT_EQ(e.load(o), "");
    e.start();
    ASSERT_TRUE(game_hooks().enter_room);
    // The final 2 shows up again in the globals below: "two" is 1, and "hp" has two entries of 8.
    game_hooks().enter_room(e, r_stage0a, 2);
    EXPECT_EQ(e.world().room(), r_stage0a);
    EXPECT_NE(game_ctrl(), nullptr);
    EXPECT_NE(input_ctrl(), nullptr);
    EXPECT_NE(audio_ctrl(), nullptr);
    EXPECT_NE(view_ctrl(), nullptr);
    // With no o_logo left, its count to the title cannot pull the game out of the stage.
    EXPECT_EQ(e.world().count(obj::o_logo), 0);
    e.step();
    EXPECT_EQ(e.world().room(), r_stage0a);
    const nlohmann::json g = e.globals();
    EXPECT_EQ(g["two"], 1);
    EXPECT_EQ(g["time"], 1);
    EXPECT_EQ(g["hp"], nlohmann::json::array({8, 8}));

    EXPECT_THROW(game_hooks().enter_room(e, 999, 1), RunnerError);
}
