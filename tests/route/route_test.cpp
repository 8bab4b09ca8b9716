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
    l.settle = 60;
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
    l.settle = 60;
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

// The last room: its boss beaten, "STAGE 5 CLEAR" and the ending, the stage number unchanged.
Leg final_fight(int players) {
    return cleared(boss("r_stage4c", "o_stage4c", {"o_enemy22"}, "r_end", "STAGE 5 CLEAR", players), 4);
}

// Stage 5's first boss room: the brawler beaten, no clear text, and straight into the last
// room with every player healed and re-armed, the stage number unchanged.
Leg brawler_fight(int players) {
    Leg l = boss("r_stage4b", "o_stage4b", {"o_enemy21"}, "r_stage4c", "", players);
    l.check = [players](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.stage, 4);
        for (int n = 0; n < players; ++n) {
            EXPECT_DOUBLE_EQ(g.hp[n], 8) << "player " << n;
            EXPECT_DOUBLE_EQ(g.ammo[n], 50) << "player " << n;
        }
    };
    return l;
}

// Stage 2's boss room: the guns and the static part beaten, then the core, "STAGE 2 CLEAR" and the card of stage 3.
Leg core_fight(int players) {
    Leg l =
        boss("r_stage1d", "o_stage1d", {"o_enemy15", "o_enemy13", "o_enemy14"}, "r_cutscene", "STAGE 2 CLEAR", players);
    l.chase_dy = 14;  // the machine's pieces are held at their middles: a punch lands level with them
    return cleared(l, 2);
}

// Stage 4's boss room: both of the pair beaten, "STAGE 4 CLEAR" and the card of stage 5.
Leg pair_fight(int players) {
    return cleared(boss("r_stage3d", "o_stage3d", {"o_enemy20"}, "r_cutscene", "STAGE 4 CLEAR", players), 4);
}

Leg logo() {
    Leg l;
    l.name = "logo";
    l.room = "r_logo";
    l.next = "r_title";
    l.within = 260;
    l.exactly = 200;
    return l;
}

// The title: Start on the prompt, the mode's row, the hidden stage choice (Right
// on a start row, once a stage), Start again; 80 steps later the stage card.
Leg title(int players, int stage) {
    Leg l;
    l.name = std::string(players == 1 ? "title, one player" : "title, two players") +
             (stage ? ", stage " + std::to_string(stage + 1) : "");
    l.room = "r_title";
    l.needs = {"o_title"};
    l.keys = {{10, enter}, {120, enter}};
    // The cursor first: a cursor move cancels the stage choice.
    if (players == 2) l.keys.push_back({70, check::player_key(0, o_input::bind_down)});
    for (int i = 0; i < stage; ++i) l.keys.push_back({80 + 6 * i, check::player_key(0, o_input::bind_right)});
    l.next = "r_cutscene";
    l.within = 400;
    l.texts = {"按回车键开始", players == 1 ? "单人游戏" : "双人游戏"};
    if (stage) l.texts.push_back("s" + std::to_string(stage + 1));
    l.sounds = {"snd_confirm"};
    l.check = [players, stage](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.two, players - 1);
        EXPECT_EQ(g.stage, stage);
        EXPECT_EQ(g.death, 0);
    };
    return l;
}

// The ending: two Start presses within 30 steps return to the title with the game state reset.
Leg ending(int deaths) {
    Leg l;
    l.name = "ending";
    l.room = "r_end";
    l.needs = {"o_end"};
    l.keys = {{60, enter}, {75, enter}};
    l.next = "r_title";
    l.within = 200;
    l.texts = {"THE", "END", "Death:" + std::to_string(deaths)};
    l.check = [](const GameGlobals& g, const Seen&) {
        EXPECT_EQ(g.death, 0) << "the game state is reset for the title";
        EXPECT_EQ(g.stage, 0);
        EXPECT_EQ(g.two, 0);
    };
    return l;
}

// The music a leg's room plays as it starts, and whether it started with the room.
Leg music(Leg l, const std::string& track, bool fresh) {
    l.music = track;
    l.music_new = fresh;
    return l;
}
const bool anew = true, plays_on = false;

// The legs of each stage, from its card to the room after its last boss. The card is
// silent; a stage's own track starts in its first room and plays on through its
// ordinary rooms; each boss room starts the boss music (the last two share it); a
// game over stops the music and the replayed room starts it again.
std::vector<std::vector<Leg>> stages(int players) {
    std::vector<std::vector<Leg>> s(5);
    s[0] = {
        music(card(1, "r_stage0a"), "none", plays_on),
        music(pause_in("r_stage0a", "o_stage0a", players), "bgm_stage0", anew),
        music(fall_in("r_stage0a", "o_stage0a", 1, players), "bgm_stage0", plays_on),
        music(walk("r_stage0a", "o_stage0a", {{3040, keep}}, "r_stage0b", players), "bgm_stage0", anew),
        music(walk("r_stage0b", "o_stage0b", {{200, 340}, {200, 160}, {1370, 160}, {1370, 520}, {2032, 520}},
                   "r_stage0c", players),
              "bgm_stage0", plays_on),
        music(cleared(boss("r_stage0c", "o_stage0c", {"o_enemy07"}, "r_cutscene", "STAGE 1 CLEAR", players), 1),
              "bgm_boss", anew),
    };
    s[1] = {
        music(card(2, "r_stage1a"), "none", plays_on),
        music(walk("r_stage1a", "o_stage1a", {{920, keep}, {1720, 136}, {2248, 136}}, "r_stage1b", players),
              "bgm_stage1", anew),
        music(walk("r_stage1b", "o_stage1b", {{552, 888}, {1320, 888}, {1480, 152}, {2264, 152}}, "r_stage1c", players),
              "bgm_stage1", plays_on),
        music(walk("r_stage1c", "o_stage1c", {{keep, 624}, {keep, 1080}, {1272, 1080}}, "r_stage1d", players),
              "bgm_stage1", plays_on),
        music(core_fight(players), "bgm_boss", anew),
    };
    s[2] = {
        music(card(3, "r_stage2a"), "none", plays_on),
        music(walk("r_stage2a", "o_stage2a", {{2808, keep}}, "r_stage2b", players), "bgm_stage2", anew),
        music(walk("r_stage2b", "o_stage2b", {{600, 776}, {1048, 40}}, "r_stage2c", players), "bgm_stage2", plays_on),
        music(walk("r_stage2c", "o_stage2c", {{664, 1560}, {664, 168}, {48, 168}}, "r_stage2d", players), "bgm_stage2",
              plays_on),
        music(cleared(boss("r_stage2d", "o_stage2d", {"o_enemy18"}, "r_cutscene", "STAGE 3 CLEAR", players), 3),
              "bgm_boss", anew),
    };
    s[3] = {
        music(card(4, "r_stage3a"), "none", plays_on),
        music(walk("r_stage3a", "o_stage3a", {{2520, keep}}, "r_stage3b", players), "bgm_stage3", anew),
        music(walk("r_stage3b", "o_stage3b", {{1784, keep}}, "r_stage3c", players), "bgm_stage3", plays_on),
        music(walk("r_stage3c", "o_stage3c", {{368, 136}}, "r_stage3d", players), "bgm_stage3", plays_on),
        music(pair_fight(players), "bgm_boss", anew),
    };
    // Two boss rooms in a row: the first heals everyone on the way into the last.
    s[4] = {
        music(card(5, "r_stage4a"), "none", plays_on),
        music(walk("r_stage4a", "o_stage4a", {{568, 1560}, {792, 1560}}, "r_stage4b", players), "bgm_stage0", anew),
        music(brawler_fight(players), "bgm_boss", anew),
        music(final_fight(players), "bgm_boss", plays_on),
    };
    return s;
}

// The whole game: the logo, the title, every stage from the first, the ending.
std::vector<Leg> route(int players) {
    std::vector<Leg> legs{music(logo(), "none", plays_on), music(title(players, 0), "bgm_title", anew)};
    for (auto& stage : stages(players)) legs.insert(legs.end(), stage.begin(), stage.end());
    legs.push_back(music(ending(1), "bgm_ending", anew));
    return legs;
}

struct Played {
    std::string covered, failed, missing;
};

// Plays legs until one fails or needs code that is still to come, and says how far it got.
Played play(Runner& runner, const std::vector<Leg>& legs, const std::string& what) {
    Played p;
    for (const Leg& leg : legs) {
        const Runner::Outcome o = runner.play(leg);
        if (o == Runner::Outcome::failed) p.failed = leg.name;
        if (o != Runner::Outcome::passed || ::testing::Test::HasFatalFailure()) break;
    }
    for (const std::string& name : runner.covered()) p.covered += (p.covered.empty() ? "" : ", ") + name;
    p.missing = runner.missing();
    std::cout << "[ route    ] " << what << ": " << p.covered << " (steps a leg took)"
              << (!p.failed.empty()   ? "; FAILED at " + p.failed
                  : p.missing.empty() ? "; to the end"
                                      : "; stopped before " + p.missing)
              << "\n";
    ::testing::Test::RecordProperty("covered", p.covered);
    return p;
}

std::string players_text(int players) { return players == 1 ? "1 player" : "2 players"; }

class Route : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        check::GameDirs dirs{TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, cfg_.str()};
        ASSERT_EQ(check::open_game(engine_, dirs, 11), "");
    }
    // The first leg's room entered as the replay driver enters it, the stage number
    // as the road there leaves it, and the legs played from there; skipped while
    // the first leg needs code still to come (a caller checks IsSkipped()).
    void play_from(int stage, const std::vector<Leg>& legs, const std::string& what, Played& p) {
        const int players = GetParam();
        for (const std::string& object : legs.front().needs)
            if (!check::has_code(object)) GTEST_SKIP() << object << " has no code yet";
        game_hooks().enter_room(engine_, check::room_number(engine_, legs.front().room), players);
        globals().stage = stage;
        Runner runner(engine_, players);
        p = play(runner, legs, players_text(players) + " from " + what);
    }

    test::TempDir cfg_;
    Engine engine_;
};

TEST_P(Route, FromTheLogoAsFarAsTheGameIsBuilt) {
    const int players = GetParam();
    Runner runner(engine_, players);
    const Played p = play(runner, route(players), players_text(players));
    // The start-up needs nothing that is still to come.
    ASSERT_FALSE(runner.covered().empty());
    EXPECT_EQ(runner.covered().front(), "logo (200)");
}

// Each later stage, chosen on the title as a player can, played from its card on.
TEST_P(Route, FromTheTitlesStageChoice) {
    const int players = GetParam();
    const auto all = stages(players);
    for (int stage = 1; stage < 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        Engine engine;
        test::TempDir cfg;
        check::GameDirs dirs{TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, cfg.str()};
        ASSERT_EQ(check::open_game(engine, dirs, 20 + stage), "");
        Runner runner(engine, players);
        std::vector<Leg> legs{logo(), title(players, stage)};
        legs.insert(legs.end(), all[size_t(stage)].begin(), all[size_t(stage)].end());
        // A cleared stage leads on to the next one's card.
        if (stage + 1 < 5) legs.push_back(all[size_t(stage) + 1].front());
        play(runner, legs, players_text(players) + " from stage " + std::to_string(stage + 1));
        if (HasFatalFailure()) return;
    }
}

// The final fight, entered as the replay driver enters a room, and the ending after it.
TEST_P(Route, FinalFightAndEnding) {
    const int players = GetParam();
    Played p;
    // The stage number as the road through stage 5 leaves it.
    play_from(4, {final_fight(players), ending(0)}, "the final fight", p);
}

// Stage 2's boss room entered as the replay driver enters it, and the stage 3 card after it.
TEST_P(Route, StageTwoCoreAndTheNextCard) {
    const int players = GetParam();
    Played p;
    // The stage number as the road through stage 2 leaves it.
    play_from(1, {core_fight(players), card(3, "r_stage2a")}, "the core", p);
    if (IsSkipped()) return;
    EXPECT_TRUE(p.failed.empty() && p.missing.empty()) << p.failed << p.missing;
}

// Stage 4's boss room entered as the replay driver enters it, and the stage 5 card after it.
TEST_P(Route, StageFourPairAndTheNextCard) {
    const int players = GetParam();
    Played p;
    // The stage number as the road through stage 4 leaves it.
    play_from(3, {pair_fight(players), card(5, "r_stage4a")}, "the pair", p);
    if (IsSkipped()) return;
    EXPECT_TRUE(p.failed.empty() && p.missing.empty()) << p.failed << p.missing;
}

// Stage 5's first boss room entered as the replay driver enters it, and the final fight after it.
TEST_P(Route, StageFiveBrawlerIntoTheFinalFight) {
    const int players = GetParam();
    Played p;
    // The stage number as the road through stage 5 leaves it.
    play_from(4, {brawler_fight(players), final_fight(players)}, "the brawler", p);
    if (IsSkipped()) return;
    EXPECT_TRUE(p.failed.empty() && p.missing.empty()) << p.failed << p.missing;
}

// The heroes' room outside the chain, entered through the engine as the replay
// driver enters it: the pause, two game overs and a walk between them.
TEST_P(Route, SandboxPauseFallAndWalk) {
    const int players = GetParam();
    const std::vector<std::string> needs = with_heroes({"o_stage_sandbox"}, players);
    for (const std::string& object : needs)
        if (!check::has_code(object)) GTEST_SKIP() << object << " has no code yet";
    game_hooks().enter_room(engine_, check::room_number(engine_, "r_sandbox"), players);

    Runner runner(engine_, players);
    Leg walk;
    walk.name = "across r_sandbox";
    walk.room = "r_sandbox";
    walk.path = {{engine_.world().room_width() - 48, keep}};
    walk.guard = true;
    walk.within = 400;
    for (const Leg& leg :
         {pause_in("r_sandbox", "o_stage_sandbox", players), fall_in("r_sandbox", "o_stage_sandbox", 1, players), walk,
          fall_in("r_sandbox", "o_stage_sandbox", 2, players)})
        ASSERT_EQ(runner.play(leg), Runner::Outcome::passed) << leg.name << runner.missing();
}

INSTANTIATE_TEST_SUITE_P(Players, Route, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "One" : "Two"; });

}  // namespace
}  // namespace tb::route
