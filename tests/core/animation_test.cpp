#include <gtest/gtest.h>
#include "core/animation.h"
#include "core_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// An actor running the player from its Step, as the bases do, with a log of
// what its methods saw.
struct Puppet {
    CoreFixture f;
    Mover& m;
    std::vector<std::string> log;
    int starts = 0;

    Puppet() : m(f.make<Mover>(n_mover, 0, 0)) {
        anim_init(m);
        m.step = [](Mover& self) { anim_update(self); };
    }
    long now() { return f.w().steps(); }
    void note(const std::string& what) { log.push_back(std::to_string(now()) + ":" + what); }
    // A state with logged start and update.
    AnimState state(int event, std::vector<int> image, std::optional<std::vector<int>> time) {
        AnimState s;
        s.event = event;
        s.image = std::move(image);
        s.time = std::move(time);
        s.start = [this] { ++starts; note("start " + m.anim); };
        if (s.time) s.update = [this](int i) { note("update " + std::to_string(i)); };
        return s;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) f.w().step();
    }
};

}  // namespace

TEST(Animation, InitClearsThePlayerAndStopsTheRunnersFrames) {
    Puppet p;
    EXPECT_EQ(p.m.image_speed, 0);
    EXPECT_EQ(p.m.anim, "");
    EXPECT_EQ(p.m.anim_event, 0);
    int raised = 0;
    p.m.logic = [&](Mover&, int) { ++raised; };
    p.steps(3);
    EXPECT_EQ(raised, 0);                     // no state yet: no logic runs
}

TEST(Animation, AStateEnteredFromItsOwnLogicCountsThatStep) {
    Puppet p;
    anim_add(p.m, "idle", p.state(2, {0}, std::nullopt));
    anim_add(p.m, "attack", p.state(3, {10, 11}, std::vector<int>{6, 12}));
    anim_switch(p.m, "idle");
    p.log.clear();
    const long n = 3;
    std::vector<std::tuple<long, int, int, double>> seen;   // step, entry, ticks, frame
    p.m.logic = [&](Mover& self, int ev) {
        if (ev == 2 && p.now() == n) anim_switch(self, "attack");
        if (ev == 3) anim_switch(self, "attack");            // every step: changes nothing
    };
    p.m.step = [&](Mover& self) {
        anim_update(self);
        seen.emplace_back(p.now(), self.anim_index, self.anim_time, self.image_index);
    };
    p.steps(int(n) + 23);
    EXPECT_EQ(p.log, (std::vector<std::string>{"3:start attack", "8:update 1", "14:update 0", "20:update 1",
                                               "26:update 0"}));
    auto at = [&](long step) { return seen[step - 1]; };
    EXPECT_EQ(at(n), std::make_tuple(n, 0, 1, 10.0));
    EXPECT_EQ(at(n + 4), std::make_tuple(n + 4, 0, 5, 10.0));
    EXPECT_EQ(at(n + 5), std::make_tuple(n + 5, 1, 6, 11.0));
    EXPECT_EQ(at(n + 11), std::make_tuple(n + 11, 0, 0, 10.0));
    EXPECT_EQ(at(n + 12), std::make_tuple(n + 12, 0, 1, 10.0));
    EXPECT_EQ(p.starts, 2);                   // idle once, attack once
}

TEST(Animation, AStateEnteredFromOutsideRunsItsLogicBeforeItsFirstTick) {
    Puppet p;
    anim_add(p.m, "walk", p.state(2, {0, 1}, std::vector<int>{6, 12}));
    std::vector<int> ticks_seen;
    p.m.logic = [&](Mover& self, int) { ticks_seen.push_back(self.anim_time); };
    anim_switch(p.m, "walk");
    p.log.clear();
    p.steps(12);
    EXPECT_EQ(ticks_seen.front(), 0);
    EXPECT_EQ(p.log, (std::vector<std::string>{"6:update 1", "12:update 0"}));
}

TEST(Animation, AnUpdateThatSwitchesEndsTheStep) {
    Puppet p;
    anim_add(p.m, "punch", p.state(2, {5}, std::vector<int>{4}));
    anim_add(p.m, "stand", p.state(2, {0, 1}, std::vector<int>{10, 20}));
    p.m.anim_map.at("punch").update = [&](int i) {
        p.note("update " + std::to_string(i));
        if (i == 0) anim_switch(p.m, "stand");
    };
    anim_switch(p.m, "punch");
    p.steps(4);
    EXPECT_EQ(p.m.anim, "stand");
    EXPECT_EQ(p.m.anim_prev, "punch");
    EXPECT_EQ(p.m.anim_time, 0);
    EXPECT_EQ(p.m.image_index, 0);
    p.steps(1);
    EXPECT_EQ(p.m.anim_time, 1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"0:start punch", "4:update 0", "4:start stand"}));
}

TEST(Animation, ForceRestartsTheCurrentStateWithoutEndingIt) {
    Puppet p;
    anim_add(p.m, "shot", p.state(2, {3, 4}, std::vector<int>{6, 12}));
    anim_add(p.m, "stand", p.state(2, {0}, std::nullopt));
    std::vector<std::string> ended;
    anim_end(p.m, "shot", [&] { ended.push_back(p.m.anim + ">" + p.m.anim_next); });
    anim_switch(p.m, "shot");
    p.steps(7);
    EXPECT_EQ(p.m.anim_index, 1);
    anim_switch(p.m, "shot");                 // current: nothing
    EXPECT_EQ(p.m.anim_index, 1);
    EXPECT_EQ(p.starts, 1);
    anim_switch_force(p.m, "shot");           // current: restart
    EXPECT_EQ(p.m.anim_index, 0);
    EXPECT_EQ(p.m.anim_time, 0);
    EXPECT_EQ(p.m.image_index, 3);
    EXPECT_EQ(p.starts, 2);
    EXPECT_TRUE(ended.empty());
    anim_switch_force(p.m, "stand");          // another: a plain switch, ending the old state
    EXPECT_EQ(p.m.anim, "stand");
    EXPECT_EQ(p.starts, 3);
    EXPECT_EQ(ended, (std::vector<std::string>{"shot>stand"}));
}

TEST(Animation, KeepCarriesTheEntryAndTicksIntoTheNewState) {
    Puppet p;
    anim_add(p.m, "walk", p.state(2, {0, 1, 2, 3}, std::vector<int>{6, 12, 18, 24}));
    anim_add(p.m, "run", p.state(3, {20, 21, 22, 23}, std::vector<int>{6, 12, 18, 24}));
    anim_add(p.m, "hold", p.state(2, {7, 8, 9}, std::nullopt));
    anim_switch(p.m, "walk");
    p.steps(14);
    ASSERT_EQ(p.m.anim_index, 2);
    ASSERT_EQ(p.m.anim_time, 14);
    anim_switch_keep(p.m, "run");
    EXPECT_EQ(p.m.image_index, 22);
    EXPECT_EQ(p.m.anim_event, 3);
    EXPECT_EQ(p.m.anim_time, 14);
    p.steps(3);
    EXPECT_EQ(p.m.anim_index, 2);
    p.steps(1);
    EXPECT_EQ(p.m.anim_index, 3);
    EXPECT_EQ(p.m.image_index, 23);
    // Without times the kept entry's frame shows for as long as the state lasts.
    anim_switch(p.m, "walk");
    p.steps(6);
    anim_switch_keep(p.m, "hold");
    p.log.clear();
    p.steps(40);
    EXPECT_EQ(p.m.image_index, 8);
    EXPECT_EQ(p.m.anim_time, 6);
    EXPECT_TRUE(p.log.empty());
    // An entry the new state lacks is a programming error.
    anim_switch(p.m, "run");
    p.steps(18);
    EXPECT_THROW(anim_switch_keep(p.m, "hold"), RunnerError);
}

TEST(Animation, AOneEntryStateWrapsEveryCycle) {
    Puppet p;
    anim_add(p.m, "glow", p.state(2, {4}, std::vector<int>{30}));
    anim_switch(p.m, "glow");
    p.log.clear();
    p.steps(90);
    EXPECT_EQ(p.log, (std::vector<std::string>{"30:update 0", "60:update 0", "90:update 0"}));
    EXPECT_EQ(p.m.image_index, 4);
}

TEST(Animation, AnActorDestroyedByItsLogicStopsAtOnce) {
    for (bool clean_up_ends_player : {true, false}) {
        Puppet p;
        anim_add(p.m, "die", p.state(2, {0, 1}, std::vector<int>{1, 2}));
        if (clean_up_ends_player) p.m.clean_up = [](Mover& self) { anim_destroy(self); };
        p.m.logic = [](Mover& self, int) { self.world().destroy(self); };
        anim_switch(p.m, "die");
        p.log.clear();
        EXPECT_NO_THROW(anim_update(p.m));
        EXPECT_EQ(p.m.anim_time, 0);
        EXPECT_EQ(p.m.anim_index, 0);
        EXPECT_TRUE(p.log.empty());
    }
}

TEST(Animation, AnUpdateThatDestroysTheActorIsSafe) {
    Puppet p;
    AnimState s;
    s.event = 2;
    s.image = {0, 1};
    s.time = std::vector<int>{1, 2};
    int calls = 0;
    std::string kept = "captured";
    s.update = [&p, &calls, kept](int) {
        ++calls;
        p.f.w().destroy(p.m);                 // the clean-up frees this very record
        EXPECT_EQ(kept, "captured");
    };
    p.m.clean_up = [](Mover& self) { anim_destroy(self); };
    anim_add(p.m, "fade", std::move(s));
    anim_switch(p.m, "fade");
    anim_update(p.m);
    anim_update(p.m);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.m.anim_event, 0);
}

TEST(Animation, DestroyEndsThePlayer) {
    Puppet p;
    anim_add(p.m, "stand", p.state(2, {6}, std::vector<int>{10}));
    int raised = 0;
    p.m.logic = [&](Mover&, int) { ++raised; };
    anim_switch(p.m, "stand");
    p.steps(3);
    anim_destroy(p.m);
    anim_destroy(p.m);
    p.steps(3);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(p.m.anim_event, 0);
    EXPECT_EQ(p.m.anim, "stand");             // the rest stays as it was
    EXPECT_EQ(p.m.anim_time, 3);
    EXPECT_EQ(p.m.image_index, 6);
    EXPECT_TRUE(p.m.anim_map.empty());
}

TEST(Animation, RegistrationRules) {
    Puppet p;
    anim_add(p.m, "stand", p.state(2, {1}, std::nullopt));
    anim_add(p.m, "stand", p.state(3, {2}, std::nullopt));   // ignored: the first stays
    anim_switch(p.m, "stand");
    EXPECT_EQ(p.m.anim_event, 2);
    EXPECT_EQ(p.m.image_index, 1);
    EXPECT_THROW(anim_add(p.m, "empty", p.state(2, {}, std::nullopt)), RunnerError);
    EXPECT_THROW(anim_add(p.m, "short", p.state(2, {1}, std::vector<int>{5, 10})), RunnerError);
}

TEST(Animation, SwitchingToAnUnknownStateNamesTheActorAndTheState) {
    Puppet p;
    anim_add(p.m, "stand", p.state(2, {0}, std::nullopt));
    anim_switch(p.m, "stand");
    try {
        anim_switch(p.m, "jupm");
        FAIL() << "no error";
    } catch (const RunnerError& e) {
        EXPECT_NE(std::string(e.what()).find("o_mover"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"jupm\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.m.anim, "stand");
    EXPECT_EQ(p.m.anim_prev, "");
}
