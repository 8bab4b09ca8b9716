// The game from the logo to the ending, with one player and with two: the
// route's table, played as far as the game's objects have code. Each leg is
// a room and what a player does in it; the route stops, and says where, at the
// first leg whose objects are still to be written.
#include <iostream>
#include <sstream>

#include "platform/input.h"
#include "route.h"
#include "support/files.h"

namespace tb::route {
namespace {

const int enter = 13;

std::vector<std::string> with_heroes(std::vector<std::string> needs, int players) {
    needs.push_back("o_corvel");
    if (players == 2) needs.push_back("o_corvel2");
    return needs;
}

// An ordinary room: the heroes are carried through the spots where its phases
// open, guarded, to the exit; the room fades into the next.
Leg walk(const std::string& room, const std::string& section, std::vector<Spot> path, const std::string& next,
         int players) {
    Leg l;
    l.name = "through " + room;
    l.room = room;
    l.needs = with_heroes({section}, players);
    l.path = std::move(path);
    l.guard = true;
    l.next = next;
    l.within = 3000;
    return l;
}

// A boss room: the heroes stay beside the boss's parts in turn, striking, guarded,
// until the room clears and fades.
Leg boss(const std::string& room, const std::string& section, std::vector<std::string> parts, const std::string& next,
         const std::string& clear, int players) {
    Leg l;
    l.name = "the boss of " + room;
    l.room = room;
    l.needs = with_heroes({section}, players);
    l.needs.insert(l.needs.end(), parts.begin(), parts.end());
    l.chase = std::move(parts);
    l.guard = true;
    l.next = next;
    l.within = 8000;
    if (!clear.empty()) l.texts = {clear};
    return l;
}

// The stage card of stage n (1 to 5): "STAGE n", health refilled, 140 steps to the stage's first room.
Leg card(int n, const std::string& first_room) {
    Leg l;
    l.name = "stage card " + std::to_string(n);
    l.room = "r_cutscene";
    l.needs = {"o_cutscene"};
    l.next = first_room;
    l.within = 200;
    l.exactly = 140;
    l.texts = {"STAGE " + std::to_string(n)};
    l.sounds = {"snd_stage"};
    l.check = [n](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.stage, n - 1);
        EXPECT_EQ(g.hp, (PerPlayer{8, 8})) << "the card refills both players' health";
        EXPECT_EQ(g.play, 1) << "the stage's first room is in play";
    };
    return l;
}

// Start opens the pause over a screenshot and closes it again; the clock stands still meanwhile.
Leg pause_in(const std::string& room, const std::string& section, int players) {
    Leg l;
    l.name = "a pause in " + room;
    l.room = room;
    l.needs = with_heroes({section}, players);
    l.keys = {{30, enter}, {70, enter}};
    l.within = 100;
    l.texts = {"PAUSE", "继续游戏", "返回标题画面"};
    l.sounds = {"snd_pause"};
    l.check = [](const GameGlobals& g, const Seen& seen) {
        EXPECT_TRUE(seen.paused);
        EXPECT_EQ(seen.most_sprites, 1u) << "one screenshot for the pause";
        // Paused from the End Step of step 30 to that of step 70: the clock stood still for 40 steps.
        EXPECT_EQ(g.time - seen.time_at_start, 60);
    };
    return l;
}

// Every hero falls out of the view: one game over, and the room is played again.
Leg fall_in(const std::string& room, const std::string& section, int deaths_after, int players) {
    Leg l;
    l.name = "a fall in " + room;
    l.room = room;
    l.needs = with_heroes({section}, players);
    l.fall = true;
    l.next = room;
    l.within = 400;
    l.sounds = {"snd_player_die"};
    l.check = [deaths_after](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.death, deaths_after) << "one game over, however many heroes fell";
        EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
    };
    return l;
}

Leg cleared(Leg l, int stage_after) {
    l.check = [stage_after](const GameGlobals& g, const Seen&) { EXPECT_EQ(g.stage, stage_after); };
    return l;
}

std::vector<Leg> route(int players) {
    const int down = check::player_key(0, o_input::bind_down);
    std::vector<Leg> legs;

    Leg logo;
    logo.name = "logo";
    logo.room = "r_logo";
    logo.next = "r_title";
    logo.within = 260;
    logo.exactly = 200;
    legs.push_back(logo);

    Leg title;
    title.name = players == 1 ? "title, one player" : "title, two players";
    title.room = "r_title";
    title.needs = {"o_title"};
    title.keys = {{10, enter}, {90, enter}};
    if (players == 2) title.keys.push_back({70, down});
    title.next = "r_cutscene";
    title.within = 400;
    title.texts = {"按回车键开始", players == 1 ? "单人游戏" : "双人游戏"};
    title.sounds = {"snd_confirm"};
    title.check = [players](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.two, players - 1);
        EXPECT_EQ(g.stage, 0);
        EXPECT_EQ(g.death, 0);
    };
    legs.push_back(title);

    legs.push_back(card(1, "r_stage0a"));

    legs.push_back(pause_in("r_stage0a", "o_stage0a", players));
    legs.push_back(fall_in("r_stage0a", "o_stage0a", 1, players));

    // Stage 1.
    legs.push_back(walk("r_stage0a", "o_stage0a", {{3040, keep}}, "r_stage0b", players));
    legs.push_back(walk("r_stage0b", "o_stage0b", {{200, 340}, {200, 160}, {1370, 160}, {1370, 520}, {2032, 520}},
                        "r_stage0c", players));
    legs.push_back(cleared(boss("r_stage0c", "o_stage0c", {"o_enemy07"}, "r_cutscene", "STAGE 1 CLEAR", players), 1));
    // Stage 2.
    legs.push_back(card(2, "r_stage1a"));
    legs.push_back(walk("r_stage1a", "o_stage1a", {{920, keep}, {1720, 136}, {2248, 136}}, "r_stage1b", players));
    legs.push_back(walk("r_stage1b", "o_stage1b", {{552, 888}, {1320, 888}, {1480, 152}, {2264, 152}}, "r_stage1c",
                        players));
    legs.push_back(walk("r_stage1c", "o_stage1c", {{keep, 624}, {keep, 1080}, {1272, 1080}}, "r_stage1d", players));
    legs.push_back(cleared(
        boss("r_stage1d", "o_stage1d", {"o_enemy15", "o_enemy13", "o_enemy14"}, "r_cutscene", "STAGE 2 CLEAR", players),
        2));
    // Stage 3.
    legs.push_back(card(3, "r_stage2a"));
    legs.push_back(walk("r_stage2a", "o_stage2a", {{2808, keep}}, "r_stage2b", players));
    legs.push_back(walk("r_stage2b", "o_stage2b", {{600, 776}, {1048, 40}}, "r_stage2c", players));
    legs.push_back(walk("r_stage2c", "o_stage2c", {{664, 1560}, {664, 168}, {48, 168}}, "r_stage2d", players));
    legs.push_back(cleared(boss("r_stage2d", "o_stage2d", {"o_enemy18"}, "r_cutscene", "STAGE 3 CLEAR", players), 3));
    // Stage 4.
    legs.push_back(card(4, "r_stage3a"));
    legs.push_back(walk("r_stage3a", "o_stage3a", {{2520, keep}}, "r_stage3b", players));
    legs.push_back(walk("r_stage3b", "o_stage3b", {{1784, keep}}, "r_stage3c", players));
    legs.push_back(walk("r_stage3c", "o_stage3c", {{368, 136}}, "r_stage3d", players));
    legs.push_back(cleared(boss("r_stage3d", "o_stage3d", {"o_enemy20"}, "r_cutscene", "STAGE 4 CLEAR", players), 4));
    // Stage 5: two boss rooms in a row, then the ending.
    legs.push_back(card(5, "r_stage4a"));
    legs.push_back(walk("r_stage4a", "o_stage4a", {{568, 1560}, {792, 1560}}, "r_stage4b", players));
    legs.push_back(boss("r_stage4b", "o_stage4b", {"o_enemy21"}, "r_stage4c", "", players));
    legs.push_back(cleared(boss("r_stage4c", "o_stage4c", {"o_enemy22"}, "r_end", "STAGE 5 CLEAR", players), 4));

    Leg end;
    end.name = "ending";
    end.room = "r_end";
    end.needs = {"o_end"};
    end.keys = {{60, enter}, {75, enter}};   // two presses within 30 steps leave it
    end.next = "r_title";
    end.within = 200;
    end.texts = {"THE", "END", "Death:1"};
    end.check = [](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.death, 0) << "the game state is reset for the title";
        EXPECT_EQ(g.stage, 0);
        EXPECT_EQ(g.two, 0);
    };
    legs.push_back(end);
    return legs;
}

class Route : public ::testing::TestWithParam<int> {};

TEST_P(Route, FromTheLogoAsFarAsTheGameIsBuilt) {
    const int players = GetParam();
    test::TempDir cfg;
    Engine engine;
    check::GameDirs dirs{TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, cfg.str()};
    ASSERT_EQ(check::open_game(engine, dirs, 11), "");

    Runner runner(engine, players);
    for (const Leg& leg : route(players)) {
        if (!runner.play(leg)) break;
        if (HasFatalFailure()) return;
    }
    std::ostringstream covered;
    for (const std::string& name : runner.covered()) covered << (covered.tellp() ? ", " : "") << name;
    std::cout << "[ route    ] " << players << " player" << (players == 1 ? "" : "s") << ": " << covered.str()
              << (runner.missing().empty() ? "; the whole route" : "; stopped before " + runner.missing()) << "\n";
    RecordProperty("covered", covered.str());
    // The start-up needs nothing that is still to come.
    ASSERT_FALSE(runner.covered().empty());
    EXPECT_EQ(runner.covered().front(), "logo");
}

// The heroes' room outside the chain, entered through the engine as the replay
// driver enters it: the pause, a game over and a walk, before the stages exist.
TEST_P(Route, SandboxPauseFallAndWalk) {
    const int players = GetParam();
    test::TempDir cfg;
    Engine engine;
    check::GameDirs dirs{TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, cfg.str()};
    ASSERT_EQ(check::open_game(engine, dirs, 12), "");
    const std::vector<std::string> needs = with_heroes({"o_stage_sandbox"}, players);
    for (const std::string& object : needs)
        if (!check::has_code(object)) GTEST_SKIP() << object << " has no code yet";
    game_hooks().enter_room(engine, check::room_number(engine, "r_sandbox"), players);

    Runner runner(engine, players);
    Leg walk;
    walk.name = "across r_sandbox";
    walk.room = "r_sandbox";
    walk.path = {{engine.world().room_width() - 48, keep}};
    walk.guard = true;
    walk.within = 400;
    for (const Leg& leg : {pause_in("r_sandbox", "o_stage_sandbox", players),
                           fall_in("r_sandbox", "o_stage_sandbox", 1, players), walk,
                           fall_in("r_sandbox", "o_stage_sandbox", 2, players)})
        ASSERT_TRUE(runner.play(leg)) << runner.missing();
}

INSTANTIATE_TEST_SUITE_P(Players, Route, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "One" : "Two"; });

}  // namespace
}  // namespace tb::route
