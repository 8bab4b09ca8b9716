#include <array>
#include <gtest/gtest.h>
#include "platform/builtins.h"
#include "platform/assets.h"
#include "world_fixture.h"

using namespace tb;
using tb::test::event_log;
using tb::test::Fixture;

namespace {

struct Logger : Instance {
    std::string tag() const { return std::to_string(id - first_instance_id); }
    void log(const char* what) { event_log().push_back(tag() + ":" + what); }
    void on_create() override { log("create"); }
    void on_begin_step() override { log("begin"); }
    void on_alarm(int i) override { log(("alarm" + std::to_string(i)).c_str()); }
    void on_step() override { log("step"); }
    void on_end_step() override { log("end"); }
    void on_draw() override { log("draw"); }
    void on_draw_gui() override { log("gui"); }
    void on_animation_end() override { log("animend"); }
    void on_room_start() override { log("roomstart"); }
    void on_clean_up() override { log("cleanup"); }
    void on_collision(Instance& other, int target) override { log("collide"); }
    void on_outside_view() override { log("outside"); }
    bool init_from_room(double v) override {
        log(("init " + std::to_string(int(v)) + " at speed " + std::to_string(int(image_speed * 10))).c_str());
        return true;
    }
};

struct RoomChanger : Logger {
    int goto_in_step = -1;
    bool init_from_room(double) override { return false; }  // it has no init
    void on_step() override {
        Logger::on_step();
        if (goto_in_step >= 0) room_goto(goto_in_step);
    }
};

enum { o_base = 0, o_child = 1, o_other = 2, o_changer = 3, o_keeper = 4 };

Fixture basic() {
    Fixture f;
    f.sprite(tb::test::box_sprite(0, "spr_box", 10, 10, 0, 0, 3));
    f.object<Logger>(o_base, "o_base", -1, 0);
    f.object(o_child, "o_child", o_base, 0);  // no code of its own: runs its parent's
    f.object<Logger>(o_other, "o_other", -1, 0);
    f.object<RoomChanger>(o_changer, "o_changer");
    f.object<Logger>(o_keeper, "o_keeper", -1, -1, {}, true);
    f.room(0, "r_a");
    f.room(1, "r_b");
    return f;
}

std::vector<std::string> log_of(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& e : event_log())
        if (e.rfind(tag + ":", 0) == 0) out.push_back(e.substr(tag.size() + 1));
    return out;
}

}  // namespace

TEST(World, EventOrderWithinAStep) {
    Fixture f = basic();
    World& w = f.start();
    Instance* a = w.create(o_base, 0, 0);
    a->image_speed = 1;
    a->image_index = 2;  // the last of three frames: the advance ends the animation
    a->alarm[3] = 1;
    event_log().clear();
    w.step();
    EXPECT_EQ(log_of("0"), (std::vector<std::string>{"animend", "begin", "alarm3", "step", "end", "draw", "gui"}));
    EXPECT_DOUBLE_EQ(a->image_index, 0);
    EXPECT_EQ(a->alarm[3], -1);
}

TEST(World, AlarmsFireOnReachingZeroOnlyOnce) {
    Fixture f = basic();
    World& w = f.start();
    Instance* a = w.create(o_base, 0, 0);
    a->alarm[0] = 3;
    a->alarm[1] = 0;  // 0 is "off", like -1
    event_log().clear();
    for (int i = 0; i < 5; ++i) w.step();
    auto log = log_of("0");
    EXPECT_EQ(std::count(log.begin(), log.end(), "alarm0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "alarm1"), 0);
}

namespace {
// Each alarm sets the next one: a chain of timers.
struct Chain : Instance {
    std::vector<std::pair<int, long>> fired;  // alarm, step
    std::array<int, 12> next{};               // alarm i sets alarm `i + 1` to next[i], 0 none
    void on_alarm(int i) override {
        fired.push_back({i, world().steps()});
        if (i + 1 < 12 && next[i] > 0) alarm[i + 1] = next[i];
        if (i == 2 && next[2] < 0) alarm[0] = -next[2];
    }
};
}  // namespace

TEST(World, AnAlarmSetByAnAlarmRunsItsFullLengthWhateverItsIndex) {
    Fixture f = basic();
    f.object<Chain>(5, "o_chain");
    World& w = f.start();
    auto* c = static_cast<Chain*>(w.create(5, 0, 0));
    c->alarm[0] = 3;
    c->next[0] = 4;   // alarm 0 sets alarm 1 (a higher index) to 4
    c->next[1] = 2;   // alarm 1 sets alarm 2 to 2
    c->next[2] = -5;  // alarm 2 sets alarm 0 (a lower index) to 5
    for (int i = 0; i < 14; ++i) w.step();
    EXPECT_EQ(c->fired, (std::vector<std::pair<int, long>>{{0, 3}, {1, 7}, {2, 9}, {0, 14}}));
}

TEST(World, RoomChangeFinishesThePhaseAndSkipsTheRest) {
    Fixture f = basic();
    auto& ra = f.assets.rooms[0];
    ra.instances.push_back({"o_changer", 0, 0});
    ra.instances.push_back({"o_base", 0, 0});
    ra.instances.push_back({"o_keeper", 0, 0});
    f.assets.rooms[1].instances.push_back({"o_other", 0, 0});
    World& w = f.start();
    w.start(0);
    static_cast<RoomChanger*>(w.find(o_changer, 0))->goto_in_step = 1;
    event_log().clear();
    w.step();
    // Everyone still gets this step's Step; nobody gets End Step or Draw.
    EXPECT_EQ(log_of("0"), (std::vector<std::string>{"begin", "step", "cleanup"}));
    EXPECT_EQ(log_of("1"), (std::vector<std::string>{"begin", "step", "cleanup"}));
    // The persistent one survives and sees the new room start; the new room's instance is created.
    EXPECT_EQ(log_of("2"), (std::vector<std::string>{"begin", "step", "roomstart"}));
    EXPECT_EQ(log_of("3"), (std::vector<std::string>{"create", "roomstart"}));
    EXPECT_EQ(w.room(), 1);
    EXPECT_EQ(w.count(all), 2);
}

namespace {
int camera_seen_at_create = -1;
struct CameraReader : Instance {
    void on_create() override { camera_seen_at_create = int(world().camera.x + world().camera.y); }
};
}  // namespace

TEST(World, EveryRoomStartsWithTheViewAtItsCorner) {
    // The instances a room places see the new room's view, not the last room's scrolling.
    Fixture f = basic();
    f.object<CameraReader>(5, "o_camera_reader");
    f.assets.rooms[1].instances.push_back({"o_camera_reader", 0, 0});
    World& w = f.start();
    w.start(0);
    w.camera.x = 300;
    w.camera.y = 40;
    w.room_goto(1);
    w.step();
    EXPECT_EQ(camera_seen_at_create, 0);
    EXPECT_EQ(w.camera.x, 0);
    EXPECT_EQ(w.camera.y, 0);
    EXPECT_EQ(w.camera.w, 400) << "the size stays";
}

namespace {
// Counted outside the instances: their memory is gone once the step ends.
int self_steps = 0, self_cleanups = 0, target_hits = 0;
struct SelfDestroyer : Instance {
    void on_step() override {
        ++self_steps;
        world().destroy(*this);
        world().destroy(*this);  // twice: still one clean-up
        x = 5;                   // memory is still ours until the step ends
    }
    void on_end_step() override { ADD_FAILURE() << "event raised on a destroyed instance"; }
    void on_clean_up() override { ++self_cleanups; }
};
struct Bullet : Instance {
    void on_collision(Instance& other, int) override {
        world().destroy(other);
        world().destroy(*this);
    }
};
struct Target : Instance {
    void on_collision(Instance&, int) override { ++target_hits; }
};
}  // namespace

TEST(World, DestroyedInstancesGetNoFurtherEvents) {
    Fixture f;
    f.sprite(tb::test::box_sprite(0, "spr_box", 10, 10, 0, 0));
    f.object<SelfDestroyer>(0, "o_self");
    f.object<Bullet>(1, "o_bullet", -1, 0, {"o_target"});
    f.object<Target>(2, "o_target", -1, 0, {"o_bullet"});
    World& w = f.start();
    self_steps = self_cleanups = target_hits = 0;
    const int sid = w.create(0, 0, 0)->id;
    w.create(1, 0, 0);
    w.create(2, 5, 5);
    w.create(2, 9, 9);
    w.step();
    EXPECT_EQ(self_steps, 1);
    EXPECT_EQ(self_cleanups, 1);
    EXPECT_FALSE(w.exists(sid));
    // The bullet destroys the first target it meets and itself: the other target is never
    // struck and the destroyed one raises no collision of its own.
    EXPECT_EQ(target_hits, 0);
    EXPECT_EQ(w.count(2), 1);
    EXPECT_EQ(w.count(1), 0);
}

TEST(World, WithAndCountReachDescendants) {
    Fixture f = basic();
    World& w = f.start();
    w.create(o_base, 0, 0);
    w.create(o_child, 0, 0);
    w.create(o_other, 0, 0);
    EXPECT_EQ(w.count(o_base), 2);
    EXPECT_EQ(w.count(o_child), 1);
    EXPECT_EQ(w.count(all), 3);
    int visited = 0;
    w.with(o_base, [&](Instance& i) {
        ++visited;
        w.create(o_base, 0, 0);  // created meanwhile: not visited
    });
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(w.find(o_base, 1)->object_index, o_child);
    EXPECT_EQ(w.find(o_base, 4), nullptr);
}

namespace {
struct Hero : Instance {
    std::vector<std::pair<int, int>> hits;  // (other object, target)
    void on_collision(Instance& other, int target) override { hits.push_back({other.object_index, target}); }
};
}  // namespace

TEST(World, CollisionEventsNamingAParentReachItsChildrenAndEdgesTouch) {
    Fixture f;
    f.sprite(tb::test::box_sprite(0, "spr_box", 10, 10, 0, 0));
    f.object<Hero>(0, "o_hero", -1, 0, {"o_enemy"});
    f.object(1, "o_enemy", -1, 0);
    f.object(2, "o_walker", 1, 0);
    World& w = f.start();
    auto* h = static_cast<Hero*>(w.create(0, 0, 0));
    w.create(2, 9, 0);   // its left column is the hero's right column
    w.create(1, 10, 0);  // one pixel further: apart
    w.step();
    ASSERT_EQ(h->hits.size(), 1u);
    EXPECT_EQ(h->hits[0], std::make_pair(2, 1));
}

// Queries by object keep a list per object asked about: it must follow the
// instances as they are made, destroyed, freed and left behind by a room change,
// and always answer in creation order.
TEST(World, QueriesByObjectFollowInstancesAsTheyComeAndGo) {
    const bool kept = World::keep_destroyed;
    World::keep_destroyed = false;  // freed at the step's end: a stale list reads freed memory
    {
        Fixture f;
        f.sprite(tb::test::box_sprite(0, "spr_box", 10, 10, 0, 0));
        f.object<Hero>(0, "o_hero", -1, 0, {"o_enemy"});
        f.object(1, "o_enemy", -1, 0);
        f.object(2, "o_walker", 1, 0);
        f.room(0, "r_a");
        f.room(1, "r_b");
        World& w = f.start();
        auto* h = static_cast<Hero*>(w.create(0, 0, 0));
        Instance* a = w.create(1, 2, 0);
        Instance* b = w.create(2, 4, 0);
        EXPECT_EQ(w.collision_point(7, 5, 1, nullptr), a);  // the lists of o_enemy and o_walker are made here
        EXPECT_EQ(w.count(2), 1);
        Instance* c = w.create(2, 6, 0);
        EXPECT_EQ(w.count(1), 3);
        EXPECT_EQ(w.find(1, 2), c);
        w.destroy(*a);
        EXPECT_EQ(w.collision_point(7, 5, 1, nullptr), b);
        w.step();  // a is freed
        EXPECT_EQ(h->hits, (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}}));
        const int b_id = b->id;
        EXPECT_EQ(w.find(1, 0), b);
        b->x = 100;
        EXPECT_EQ(w.collision_point(7, 5, 1, nullptr), c);
        EXPECT_TRUE(w.place_meeting(*h, 91, 0, b_id));
        Instance* d = w.create(1, 0, 0);
        w.destroy(*c);
        w.step();  // c is freed
        EXPECT_EQ(w.collision_point(7, 5, 1, nullptr), d);
        EXPECT_EQ(w.find(1, 0), b);
        EXPECT_EQ(w.find(1, 1), d);
        w.room_goto(1);
        w.step();
        EXPECT_EQ(w.count(1), 0);
        Instance* e = w.create(2, 0, 0);
        EXPECT_EQ(w.collision_point(7, 5, 1, nullptr), e);
        EXPECT_EQ(w.count(all), 1);
    }
    World::keep_destroyed = kept;
}

TEST(World, DeactivatedInstancesAreInvisibleToEverything) {
    Fixture f = basic();
    World& w = f.start();
    Instance* a = w.create(o_child, 0, 0);
    a->alarm[0] = 1;
    w.create(o_other, 0, 0);
    w.deactivate_object(o_base);
    event_log().clear();
    w.step();
    EXPECT_TRUE(log_of("0").empty());
    EXPECT_FALSE(w.exists(o_child));
    EXPECT_EQ(w.count(all), 1);
    EXPECT_EQ(w.collision_point(1, 1, o_base, nullptr), nullptr);
    w.activate_all();
    w.step();
    // The alarm did not count down while the instance was inactive.
    auto log = log_of("0");
    EXPECT_NE(std::find(log.begin(), log.end(), "alarm0"), log.end());
}

namespace {
// A world of one object, object 0, whose sprite is a width x height box with its
// origin at (xo, yo); its one instance stands at (x, y).
Instance* lone_box(Fixture& f, int width, int height, int xo, int yo, double x, double y) {
    f.sprite(tb::test::box_sprite(0, "spr_box", width, height, xo, yo));
    f.object(0, "o_box", -1, 0);
    return f.start().create(0, x, y);
}
}  // namespace

TEST(World, BoxesScaleMirrorAndRotate) {
    Fixture f;
    Instance* a = lone_box(f, 10, 28, 5, 27, 100, 200);
    BBox b = a->bbox();
    EXPECT_DOUBLE_EQ(b.left, 95);
    EXPECT_DOUBLE_EQ(b.right, 104);
    EXPECT_DOUBLE_EQ(b.top, 173);
    EXPECT_DOUBLE_EQ(b.bottom, 200);
    a->image_xscale = -2;
    b = a->bbox();
    EXPECT_DOUBLE_EQ(b.left, 90);
    EXPECT_DOUBLE_EQ(b.right, 109);
    a->image_xscale = 1;
    a->image_angle = 90;  // counter-clockwise: the box lies along the x axis, left of the origin
    b = a->bbox();
    EXPECT_NEAR(b.left, 73, 1e-9);
    EXPECT_NEAR(b.right, 100, 1e-9);
    EXPECT_NEAR(b.top, 195, 1e-9);
    EXPECT_NEAR(b.bottom, 204, 1e-9);
}

TEST(World, RectangleQueriesNormaliseAndExcludeTheCaller) {
    Fixture f;
    Instance* wall = lone_box(f, 16, 16, 0, 0, 32, 32);
    World& w = *f.world;
    EXPECT_EQ(w.collision_rectangle(60, 60, 47, 47, 0, nullptr), wall);  // corners swapped, edge touching
    EXPECT_EQ(w.collision_rectangle(48, 48, 60, 60, 0, nullptr), nullptr);
    EXPECT_EQ(w.collision_rectangle(40, 40, 41, 41, 0, wall), nullptr);
    EXPECT_TRUE(w.position_meeting(32, 47, 0));
    EXPECT_FALSE(w.position_meeting(31.5, 40, 0));
    EXPECT_TRUE(w.place_meeting(*wall, 32, 32, all) == false);
}

// A point meets a box over the whole of its last pixel column and row; boxes and
// rectangles still touch by their edges alone.
TEST(World, PointsMeetABoxUpToItsFarEdgesExclusive) {
    Fixture f;
    Instance* belt = lone_box(f, 16, 8, 0, 0, 32, 208);  // pixels 32..47 x 208..215
    World& w = *f.world;
    const struct {
        double x, y;
        bool meets;
        const char* what;
    } cases[] = {
        {32, 208, true, "the first pixel"},
        {47, 215, true, "the last pixel"},
        {47.5, 212, true, "inside the last column"},
        {47.99, 215.99, true, "just short of the far corner"},
        {48, 212, false, "right + 1"},
        {48.5, 212, false, "beyond right + 1"},
        {31.5, 212, false, "left - 0.5"},
        {40, 215.5, true, "inside the last row"},
        {40, 216, false, "bottom + 1"},
        {40, 207.5, false, "top - 0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.collision_point(c.x, c.y, 0, nullptr), c.meets ? belt : nullptr) << c.what;
        EXPECT_EQ(w.position_meeting(c.x, c.y, 0), c.meets) << c.what;
    }
    EXPECT_EQ(w.collision_point(40, 212, 0, belt), nullptr) << "the excluded instance";

    // Moved off whole pixels, the box keeps its width: 32.5 up to 48.5.
    belt->x = 32.5;
    EXPECT_TRUE(w.position_meeting(48.25, 212, 0));
    EXPECT_FALSE(w.position_meeting(48.5, 212, 0));
    EXPECT_FALSE(w.position_meeting(32.25, 212, 0));
    belt->x = 32;

    // Rectangles are unchanged: one that starts half a pixel beyond the last column misses.
    EXPECT_EQ(w.collision_rectangle(47.5, 212, 50, 212, 0, nullptr), nullptr);
    EXPECT_EQ(w.collision_rectangle(47, 212, 50, 212, 0, nullptr), belt);
}

TEST(World, BuiltInMotionAppliesGravityThenMoves) {
    Fixture f = basic();
    World& w = f.start();
    Instance* a = w.create(o_other, 0, 0);
    a->speed = 2;
    a->direction = 0;
    a->gravity = 0.5;
    w.step();
    EXPECT_DOUBLE_EQ(a->x, 2);
    EXPECT_NEAR(a->y, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(a->xprevious, 0);
    EXPECT_NEAR(a->speed, std::hypot(2, 0.5), 1e-12);
}

TEST(World, OutsideViewIsRaisedEveryStepWhileWhollyOutside) {
    Fixture f = basic();
    World& w = f.start();
    w.create(o_other, 400, 0);  // box 400..409: right of a view that ends at 399
    w.create(o_other, 390, 0);  // partly inside
    event_log().clear();
    w.step();
    w.step();
    EXPECT_EQ(std::count(event_log().begin(), event_log().end(), "0:outside"), 2);
    EXPECT_EQ(std::count(event_log().begin(), event_log().end(), "1:outside"), 0);
}

TEST(World, CreationCodeRunsRightAfterCreate) {
    Fixture f = basic();
    PlacedInstance coded{"o_base", 1, 2};
    coded.image_speed = -0.5;
    coded.init = 60;
    f.assets.rooms[0].instances.push_back(coded);
    f.assets.rooms[0].instances.push_back({"o_base", 3, 4});
    World& w = f.start();
    w.start(0);
    EXPECT_EQ(event_log(), (std::vector<std::string>{"0:create", "0:init 60 at speed -5", "1:create", "0:roomstart",
                                                     "1:roomstart"}));
    EXPECT_DOUBLE_EQ(w.find(o_base, 0)->image_speed, -0.5);
}

TEST(World, CreationCodeCallingAMissingInitStopsTheRoomNamingTheInstance) {
    Fixture f = basic();
    f.assets.rooms[0].instances.push_back({"o_base", 3, 4});
    PlacedInstance coded{"o_changer", 1, 2};
    coded.init = 60;
    f.assets.rooms[0].instances.push_back(coded);
    World& w = f.start();
    try {
        w.start(0);
        FAIL() << "the room started";
    } catch (const RunnerError& e) {
        EXPECT_NE(std::string(e.what()).find("instance 1 (o_changer)"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("init"), std::string::npos) << e.what();
    }
}

TEST(World, IdsAreNeverReused) {
    Fixture f = basic();
    World& w = f.start();
    Instance* a = w.create(o_other, 0, 0);
    int first = a->id;
    w.destroy(*a);
    w.step();
    EXPECT_GT(w.create(o_other, 0, 0)->id, first);
    EXPECT_FALSE(w.exists(first));
}

TEST(Numbers, ToleranceAtItsEdges) {
    struct Case {
        double a, b;
        bool eq, lt, gt;
    };
    // clang-format off
    const Case cases[] = {
        {1.0, 1.000009, true, false, false},
        {1.0, 1.0000101, false, true, false},
        {0.000005, 0.0, true, false, false},
        {-0.00002, 0.0, false, true, false},
        {2.0, 1.99998, false, false, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(eq(c.a, c.b), c.eq) << c.a << " vs " << c.b;
        EXPECT_EQ(lt(c.a, c.b), c.lt) << c.a << " vs " << c.b;
        EXPECT_EQ(gt(c.a, c.b), c.gt) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(clamp(20, 10, 0), 0);  // crossed bounds: above hi gives hi
    EXPECT_EQ(clamp(5, 10, 0), 10);  // below lo gives lo first
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        double v = a.random(10);
        EXPECT_EQ(v, b.random(10));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    EXPECT_NE(a.unit(), c.unit());
}

TEST(ObjectTable, CodeAndDataMustAgree) {
    auto def = [](int n, const char* name, int parent) {
        ObjectDef d;
        d.number = n;
        d.name = name;
        d.parent = parent;
        return d;
    };
    const std::vector<ObjectDef> defs = {def(0, "o_base", -1), def(1, "o_child", 0)};
    auto entry = [](const char* name, const char* parent) {
        return ClassEntry{name, parent, [] { return std::make_unique<Instance>(); }, {}};
    };
    const struct {
        std::vector<ClassEntry> classes;
        const char* error;
    } cases[] = {
        {{entry("o_base", ""), entry("o_child", "o_base")}, ""},
        {{entry("o_child", "")}, "derives from ''"},
        {{entry("o_ghost", "")}, "no entry in the object data"},
        {{entry("o_base", ""), entry("o_base", "")}, "registered twice"},
    };
    for (const auto& c : cases) {
        ClassRegistry reg;
        for (const auto& e : c.classes) reg.add(e);
        ObjectTable table;
        std::string err = table.build(defs, reg);
        if (*c.error == 0) EXPECT_EQ(err, "");
        else EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

// Ancestry answers from the parents alone: numbers far apart, holes between them and
// chains thousands long make no difference, and broken chains are refused.
TEST(ObjectTable, AncestryFollowsTheParentsWhateverTheNumbersAndChains) {
    auto def = [](int n, int parent) {
        ObjectDef d;
        d.number = n;
        d.name = "o_" + std::to_string(n);
        d.parent = parent;
        return d;
    };
    const std::vector<ObjectDef> tree = {def(65535, -1), def(3, 65535), def(40000, 3),
                                         def(9, 65535),  def(7, -1),    def(8, 7)};
    ObjectTable table;
    ASSERT_EQ(table.build(tree, ClassRegistry{}), "");
    const struct {
        int object, ancestor;
        bool is;
    } cases[] = {
        {40000, 65535, true}, {40000, 3, true},      {40000, 40000, true},  {3, 65535, true},      {9, 65535, true},
        {8, 7, true},         {65535, 40000, false}, {65535, 3, false},     {9, 3, false},         {3, 9, false},
        {40000, 9, false},    {8, 65535, false},     {40000, 7, false},     {7, 8, false},         {5, 65535, false},
        {40000, 5, false},    {5, 5, false},  // a number that is no object
        {-1, 65535, false},   {40000, -1, false},    {65536, 65535, false}, {40000, 70000, false},
    };
    for (const auto& c : cases) EXPECT_EQ(table.is_a(c.object, c.ancestor), c.is) << c.object << " of " << c.ancestor;

    std::vector<ObjectDef> chain;  // 0 the deepest, each the child of the next
    const int length = 30000;
    for (int n = 0; n < length; ++n) chain.push_back(def(n, n + 1 < length ? n + 1 : -1));
    ObjectTable long_chain;
    ASSERT_EQ(long_chain.build(chain, ClassRegistry{}), "");
    EXPECT_TRUE(long_chain.is_a(0, length - 1));
    EXPECT_TRUE(long_chain.is_a(14999, 15000));
    EXPECT_FALSE(long_chain.is_a(15000, 14999));
    EXPECT_FALSE(long_chain.is_a(length - 1, 0));

    const struct {
        std::vector<ObjectDef> defs;
        const char* error;
    } broken[] = {
        {{def(0, 1), def(1, 2), def(2, 1)}, "object o_1 is its own ancestor"},  // 0 only leads into the loop
        {{def(0, -1), def(1, 1)}, "object o_1 is its own ancestor"},
        {{def(0, -1), def(1, 0), def(2, 5)}, "object o_2 has a parent that does not exist"},
    };
    for (const auto& b : broken) {
        ObjectTable t;
        EXPECT_EQ(t.build(b.defs, ClassRegistry{}), b.error);
    }
}
