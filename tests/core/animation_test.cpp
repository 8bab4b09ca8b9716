/*
 * Plays small animation states on a Mover and checks when the player runs a state's logic, start,
 * update, wrap and end hooks. Puppet wires those hooks to a log stamped with the world's step
 * count, so a test switches state, lets steps pass and compares the log. Control runs from the
 * world step through the Mover's step hook into anim_update, though a few tests call anim_update
 * directly. A test that needs other behaviour replaces a hook after Puppet has set it. The last
 * tests cover the rules for building a table and the errors for wrong states.
 */
#include <gtest/gtest.h>
#include "core/animation.h"
#include "core_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The states the tests play, all with logged starts, updates and wraps.
enum class S { idle, attack, walk, punch, stand, shot, rest, march, run, hold, glow, die, fade, plain, ground, air };

// The times are running totals, not lengths: with {6, 12}, entry 0 shows for ticks 0 to 5, entry 1
// appears at tick 6, and tick 12 wraps to entry 0 with the count back at 0. A row without times
// stays on its entry. Rows must follow the order of S, or building the table throws. The table is
// static, so it outlives the actors that anim_init ties to it.
const StateTable& test_states() {
    using M = Mover;
    // clang-format off
    static const States<M, S> table{
        {.id = S::idle, .name = "idle", .image = {0}, .logic = &M::state_logic, .start = &M::state_start},
        {.id = S::attack, .name = "attack", .image = {10, 11}, .time = Ticks{6, 12}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::walk, .name = "walk", .image = {0, 1}, .time = Ticks{6, 12}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::punch, .name = "punch", .image = {5}, .time = Ticks{4}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap, .then = S::stand},
        {.id = S::stand, .name = "stand", .image = {0, 1}, .time = Ticks{10, 20}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::shot, .name = "shot", .image = {3, 4}, .time = Ticks{6, 12}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap, .end = &M::state_end},
        {.id = S::rest, .name = "rest", .image = {0}, .logic = &M::state_logic, .start = &M::state_start},
        {.id = S::march, .name = "march", .image = {0, 1, 2, 3}, .time = Ticks{6, 12, 18, 24}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::run, .name = "run", .image = {20, 21, 22, 23}, .time = Ticks{6, 12, 18, 24}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::hold, .name = "hold", .image = {7, 8, 9}, .logic = &M::state_logic, .start = &M::state_start},
        {.id = S::glow, .name = "glow", .image = {4}, .time = Ticks{30}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::die, .name = "die", .image = {0, 1}, .time = Ticks{1, 2}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::fade, .name = "fade", .image = {0, 1}, .time = Ticks{1, 2}, .logic = &M::state_logic,
         .start = &M::state_start, .update = &M::state_update, .wrap = &M::state_wrap},
        {.id = S::plain, .name = "plain", .image = {6, 7}, .time = Ticks{2, 4}},   // no logic: it only plays its frames
        // Logic by event: the actor's user event runs every step.
        {.id = S::ground, .name = "ground", .event = 2, .image = {0}, .start = &M::state_start},
        {.id = S::air, .name = "air", .event = 3, .image = {1}, .time = Ticks{3}, .start = &M::state_start,
         .then = S::ground},
    };
    // clang-format on
    return table;
}

// An actor running the player from its Step, as the bases do, with a log of
// what its states saw.
struct Puppet {
    // Declared before m, because members are initialised in this order and m refers to an actor
    // that lives in this world.
    CoreFixture f;
    Mover& m;
    std::vector<std::string> log;
    int starts = 0;

    Puppet() : m(f.make<Mover>(n_mover, 0, 0)) {
        anim_init(m, test_states());
        m.step = [](Mover& self) { anim_update(self); };
        // The hooks capture this, so a Puppet has to stay where it was built; a copy would still
        // log into the first one.
        m.start = [this](Mover&) {
            ++starts;
            note("start " + m.anim);
        };
        m.update = [this](Mover&, int i) { note("update " + std::to_string(i)); };
        m.wrap = [this](Mover&) { note("wrap"); };
    }
    // Reads 0 before the first step and 1 during it, so a log entry "4:wrap" means the fourth
    // step.
    long now() { return f.w().steps(); }
    void note(const std::string& what) { log.push_back(std::to_string(now()) + ":" + what); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) f.w().step();
    }
};

}  // namespace

// Steps pass here with the step hook calling anim_update, so the player must cope with having no
// state at all.
TEST(Animation, InitClearsThePlayerAndStopsTheRunnersFrames) {
    Puppet p;
    EXPECT_EQ(p.m.image_speed, 0);
    EXPECT_EQ(p.m.anim, "");
    EXPECT_FALSE(p.m.anim_on);
    int raised = 0;
    p.m.logic = [&](Mover&, int) { ++raised; };
    p.steps(3);
    EXPECT_EQ(raised, 0);  // no state yet: no logic runs
}

TEST(Animation, AStateEnteredFromItsOwnLogicCountsThatStep) {
    Puppet p;
    anim_switch(p.m, S::idle);
    p.log.clear();
    // The switch happens inside the logic of step 3, and the tick follows the logic in the same
    // update, so attack ends step 3 with one tick. Tick 6 then falls in step 8 (3 + 5) and tick
    // 12, the wrap, in step 14 (3 + 11).
    const long n = 3;
    std::vector<std::tuple<long, int, int, double>> seen;  // step, entry, ticks, frame
    p.m.logic = [&](Mover& self, int s) {
        if (s == int(S::idle) && p.now() == n) anim_switch(self, S::attack);
        if (s == int(S::attack)) anim_switch(self, S::attack);  // every step: changes nothing
    };
    // Replaces Puppet's step hook, so it has to call anim_update itself; recording afterwards
    // captures the values each step ends with.
    p.m.step = [&](Mover& self) {
        anim_update(self);
        seen.emplace_back(p.now(), self.anim_index, self.anim_time, self.image_index);
    };
    p.steps(int(n) + 23);
    EXPECT_EQ(p.log, (std::vector<std::string>{"3:start attack", "8:update 1", "14:wrap", "20:update 1", "26:wrap"}));
    // Steps count from 1 and the vector from 0.
    auto at = [&](long step) { return seen[step - 1]; };
    EXPECT_EQ(at(n), std::make_tuple(n, 0, 1, 10.0));
    EXPECT_EQ(at(n + 4), std::make_tuple(n + 4, 0, 5, 10.0));
    EXPECT_EQ(at(n + 5), std::make_tuple(n + 5, 1, 6, 11.0));
    EXPECT_EQ(at(n + 11), std::make_tuple(n + 11, 0, 0, 10.0));
    EXPECT_EQ(at(n + 12), std::make_tuple(n + 12, 0, 1, 10.0));
    EXPECT_EQ(p.starts, 2);  // idle once, attack once
}

// Entered between steps, the state has 0 ticks when its logic first runs, and the tick comes
// after. Entry 1 therefore appears in the 6th step after the switch, while a switch made from
// logic has its own step counted as the first.
TEST(Animation, AStateEnteredFromOutsideRunsItsLogicBeforeItsFirstTick) {
    Puppet p;
    std::vector<int> ticks_seen;
    p.m.logic = [&](Mover& self, int) { ticks_seen.push_back(self.anim_time); };
    anim_switch(p.m, S::walk);
    p.log.clear();
    p.steps(12);
    EXPECT_EQ(ticks_seen.front(), 0);
    EXPECT_EQ(p.log, (std::vector<std::string>{"6:update 1", "12:wrap"}));
}

// The wrap comes after the tick, so a state entered through it gets no tick in that step: stand
// ends step 4 at 0 and reaches 1 in step 5. A switch from logic differs, since the tick is still
// to come.
TEST(Animation, AWrapIsFollowedByItsThenStateInTheSameStep) {
    Puppet p;
    anim_switch(p.m, S::punch);
    p.steps(4);
    EXPECT_EQ(p.m.anim, "stand");
    EXPECT_EQ(p.m.anim_prev, "punch");
    EXPECT_EQ(p.m.anim_time, 0);
    EXPECT_EQ(p.m.image_index, 0);
    p.steps(1);
    EXPECT_EQ(p.m.anim_time, 1);
    // The wrap sees the old state back at entry 0; the new state starts after it.
    EXPECT_EQ(p.log, (std::vector<std::string>{"0:start punch", "4:wrap", "4:start stand"}));
}

// Punch names stand as its next state, but the wrap hook acts first. If it switches to hold, going
// on to stand would undo that choice; if it destroys the actor, there is nothing left to switch.
TEST(Animation, AWrapThatLeavesTheStateOrEndsThePlayerSkipsThen) {
    struct Case {
        const char* what;
        std::function<void(Mover&)> wrap;
        const char* anim;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"switches", [](Mover& self) { anim_switch(self, S::hold); }, "hold"},
        {"destroys", [](Mover& self) { self.world().destroy(self); }, "punch"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Puppet p;
        // Destroying the actor runs this clean-up, which ends the player while its own update is
        // still in progress.
        p.m.clean_up = [](Mover& self) { anim_destroy(self); };
        p.m.wrap = c.wrap;
        anim_switch(p.m, S::punch);
        for (int i = 0; i < 4; ++i) anim_update(p.m);
        EXPECT_EQ(p.m.anim, c.anim) << c.what;
        // Punch is the first start and hold the second; a start of stand would add one more in
        // either case.
        EXPECT_EQ(p.starts, c.anim == std::string("hold") ? 2 : 1) << c.what;
    }
}

// Entries 1, 2 and 3 appear at ticks 6, 12 and 18 and raise an update with their index. Tick 24
// brings back entry 0, which raises the wrap instead. The second cycle repeats this 24 steps
// later, so the count restarts cleanly at the wrap.
TEST(Animation, AnUpdateRunsForTheEntriesBetweenAndNeverAtTheWrap) {
    Puppet p;
    anim_switch(p.m, S::march);
    p.log.clear();
    p.steps(48);
    EXPECT_EQ(p.log, (std::vector<std::string>{"6:update 1", "12:update 2", "18:update 3", "24:wrap", "30:update 1",
                                               "36:update 2", "42:update 3", "48:wrap"}));
}

TEST(Animation, ForceRestartsTheCurrentStateWithoutEndingIt) {
    Puppet p;
    std::vector<std::string> ended;
    // Runs while anim still holds the old name and anim_next already holds the new one, so an end
    // hook can tell where the actor is going. Of the rows in the table, shot is the one wired to
    // it.
    p.m.end = [&](Mover& self) { ended.push_back(self.anim + ">" + self.anim_next); };
    anim_switch(p.m, S::shot);
    p.steps(7);
    EXPECT_EQ(p.m.anim_index, 1);
    anim_switch(p.m, S::shot);  // current: nothing
    EXPECT_EQ(p.m.anim_index, 1);
    EXPECT_EQ(p.starts, 1);
    anim_switch_force(p.m, S::shot);  // current: restart
    EXPECT_EQ(p.m.anim_index, 0);
    EXPECT_EQ(p.m.anim_time, 0);
    EXPECT_EQ(p.m.image_index, 3);
    EXPECT_EQ(p.starts, 2);
    // The forced restart ran the start hook again but not the end hook, so cleanup placed in an
    // end hook does not happen on a restart.
    EXPECT_TRUE(ended.empty());
    anim_switch_force(p.m, S::rest);  // another: a plain switch, ending the old state
    EXPECT_EQ(p.m.anim, "rest");
    EXPECT_EQ(p.starts, 3);
    EXPECT_EQ(ended, (std::vector<std::string>{"shot>rest"}));
}

TEST(Animation, KeepCarriesTheEntryAndTicksIntoTheNewState) {
    Puppet p;
    anim_switch(p.m, S::march);
    // 14 ticks lie between 12 and 18, which is entry 2 of march.
    p.steps(14);
    ASSERT_EQ(p.m.anim_index, 2);
    ASSERT_EQ(p.m.anim_time, 14);
    anim_switch_keep(p.m, S::run);
    EXPECT_EQ(p.m.image_index, 22);
    EXPECT_EQ(p.m.anim_time, 14);
    // Run has the same times, so the kept count carries on: 14 + 3 = 17 is still entry 2, and the
    // next tick, 18, brings entry 3 with image 23. Had the count restarted, entry 3 would be 18
    // steps away.
    p.steps(3);
    EXPECT_EQ(p.m.anim_index, 2);
    p.steps(1);
    EXPECT_EQ(p.m.anim_index, 3);
    EXPECT_EQ(p.m.image_index, 23);
    // Without times the kept entry's frame shows for as long as the state lasts.
    anim_switch(p.m, S::walk);
    // Six ticks put walk on entry 1, and entry 1 of hold is image 8. Hold has no times, so the
    // kept count stays at 6 through the 40 steps below.
    p.steps(6);
    anim_switch_keep(p.m, S::hold);
    p.log.clear();
    p.steps(40);
    EXPECT_EQ(p.m.image_index, 8);
    EXPECT_EQ(p.m.anim_time, 6);
    EXPECT_TRUE(p.log.empty());
    // An entry the new state lacks is a programming error.
    anim_switch(p.m, S::run);
    // 18 ticks put run on entry 3, while hold ends at entry 2.
    p.steps(18);
    EXPECT_THROW(anim_switch_keep(p.m, S::hold), RunnerError);
}

// With a single time of 30, the tick that ends the entry also ends the cycle. No update is logged,
// since the state has no second entry to reach.
TEST(Animation, AOneEntryStateWrapsEveryCycle) {
    Puppet p;
    anim_switch(p.m, S::glow);
    p.log.clear();
    p.steps(90);
    EXPECT_EQ(p.log, (std::vector<std::string>{"30:wrap", "60:wrap", "90:wrap"}));
    EXPECT_EQ(p.m.image_index, 4);
}

TEST(Animation, AnActorDestroyedByItsLogicStopsAtOnce) {
    // The false case leaves the player switched on after the destruction, so it has to notice for
    // itself that the actor is gone and cannot rely on the clean-up to stop it.
    for (bool clean_up_ends_player : {true, false}) {
        Puppet p;
        if (clean_up_ends_player) p.m.clean_up = [](Mover& self) { anim_destroy(self); };
        p.m.logic = [](Mover& self, int) { self.world().destroy(self); };
        anim_switch(p.m, S::die);
        p.log.clear();
        EXPECT_NO_THROW(anim_update(p.m));
        // Die moves to entry 1 on its first tick, so one tick too many would show here as time 1,
        // index 1 and a logged update.
        EXPECT_EQ(p.m.anim_time, 0);
        EXPECT_EQ(p.m.anim_index, 0);
        EXPECT_TRUE(p.log.empty());
    }
}

TEST(Animation, AnUpdateThatDestroysTheActorIsSafe) {
    Puppet p;
    int calls = 0;
    // Fade reaches entry 1 on its first tick, so the first anim_update raises this hook and the
    // actor is destroyed in the middle of that call. The second call then meets a player that has
    // ended.
    p.m.update = [&](Mover& self, int) {
        ++calls;
        p.f.w().destroy(self);  // its clean-up ends the player
    };
    p.m.clean_up = [](Mover& self) { anim_destroy(self); };
    anim_switch(p.m, S::fade);
    anim_update(p.m);
    anim_update(p.m);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p.m.anim_on);
}

TEST(Animation, DestroyEndsThePlayer) {
    Puppet p;
    int raised = 0;
    p.m.logic = [&](Mover&, int) { ++raised; };
    anim_switch(p.m, S::glow);
    p.steps(3);
    anim_destroy(p.m);
    // Ending the player twice must be harmless, as a clean-up may run after a test or state has
    // already ended it.
    anim_destroy(p.m);
    p.steps(3);
    EXPECT_EQ(raised, 3);
    EXPECT_FALSE(p.m.anim_on);
    EXPECT_EQ(p.m.anim, "glow");  // the rest stays as it was
    EXPECT_EQ(p.m.anim_time, 3);
    EXPECT_EQ(p.m.image_index, 4);
}

TEST(Animation, ARowsEventRaisesThatUserEventAndIsTheActorsAnimEvent) {
    Puppet p;
    std::vector<std::string> raised;
    // A row's event arrives through on_user_event, so the number here is the event's, whereas
    // state_logic would pass the state's.
    p.m.logic = [&](Mover& self, int number) { raised.push_back(self.anim + " " + std::to_string(number)); };
    EXPECT_EQ(anim_event(p.m), 0);  // no state yet
    anim_switch(p.m, S::air);
    EXPECT_EQ(anim_event(p.m), 3);
    // Air runs its event in steps 1 to 3. The third tick wraps it into ground, whose event 2 is
    // first raised in step 4, so no step raises two events.
    p.steps(4);
    EXPECT_EQ(raised, (std::vector<std::string>{"air 3", "air 3", "air 3", "ground 2"}));
    EXPECT_EQ(anim_event(p.m), 2);
    anim_switch(p.m, S::rest);  // a row without an event
    EXPECT_EQ(anim_event(p.m), 0);
    anim_switch(p.m, S::ground);
    // Ground has event 2, yet an ended player reports 0.
    anim_destroy(p.m);
    EXPECT_EQ(anim_event(p.m), 0);
}

TEST(Animation, AStateWithoutLogicOnlyPlaysItsFrames) {
    Puppet p;
    int raised = 0;
    p.m.logic = [&](Mover&, int) { ++raised; };
    anim_switch(p.m, S::plain);
    // Three ticks lie between plain's times 2 and 4, so entry 1 with image 7 shows although no
    // logic ran.
    p.steps(3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(p.m.image_index, 7);
    EXPECT_EQ(p.m.anim_index, 1);
}

TEST(Animation, TableRules) {
    enum class T { a, b };
    using M = Mover;
    // Rows out of the enum's order, two of one name, no frames, more times than frames.
    EXPECT_THROW((States<M, T>{{.id = T::b, .name = "b", .image = {0}}, {.id = T::a, .name = "a", .image = {0}}}),
                 RunnerError);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((States<M, T>{{.id = T::a, .name = "a", .image = {0}}, {.id = T::b, .name = "a", .image = {0}}}),
                 RunnerError);
    EXPECT_THROW((States<M, T>{{.id = T::a, .name = "a", .image = {}}}), RunnerError);
    EXPECT_THROW((States<M, T>{{.id = T::a, .name = "a", .image = {1}, .time = Ticks{5, 10}}}), RunnerError);
    const States<M, T> t{{.id = T::a, .name = "a", .image = {0}}, {.id = T::b, .name = "b", .image = {1}}};
    // The result is the row's index, or -1 for an unknown name, so a lookup alone does not throw.
    EXPECT_EQ(t.find("b"), 1);
    EXPECT_EQ(t.find("c"), -1);
}

TEST(Animation, AStateOfAnotherTableOrAnUnknownNameNamesTheActor) {
    Puppet p;
    anim_switch(p.m, S::rest);
    // Other::rest has the value 0, which in S is idle. Judged by number alone it would pass as a
    // valid state, so the switch has to check which enum it comes from.
    enum class Other { rest };
    for (auto wrong : std::vector<std::function<void()>>{[&] { anim_switch(p.m, Other::rest); },
                                                         [&] { anim_switch_named(p.m, "jupm"); }}) {
        try {
            wrong();
            // Records the failure and leaves the test; it is not caught as a RunnerError.
            FAIL() << "no error";
        } catch (const RunnerError& e) {
            EXPECT_NE(std::string(e.what()).find("o_mover"), std::string::npos) << e.what();
        }
    }
    // The loop above has already shown that this call throws, so here just the quoted name in the
    // message is checked.
    try {
        anim_switch_named(p.m, "jupm");
    } catch (const RunnerError& e) {
        EXPECT_NE(std::string(e.what()).find("\"jupm\""), std::string::npos) << e.what();
    }
    // Both failed switches left the player as it was: rest is still current and no previous state
    // was recorded.
    EXPECT_EQ(p.m.anim, "rest");
    EXPECT_EQ(p.m.anim_prev, "");
    anim_switch_named(p.m, "stand");
    EXPECT_EQ(p.m.anim, "stand");
}
