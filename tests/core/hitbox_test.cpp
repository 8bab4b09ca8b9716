/*
 * Tests three groups of core functions: opening, moving and closing an actor's hitbox, choosing
 * and facing a target, and clearing the stage. Actors keep a hitbox or target as an instance id
 * and not as a pointer, so an id may outlive what it names. Several tests destroy the named
 * instance on purpose and check that the functions cope with the id left behind.
 */
#include <gtest/gtest.h>
#include "core/main.h"
#include "core_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {
// Gives null when the instance is not a Hitbox, so the cast also checks the type of what was
// opened.
Hitbox* hitbox_of(CoreFixture& f, const Actor& a) { return dynamic_cast<Hitbox*>(f.w().get(a.hitbox)); }
}  // namespace

TEST(Hitbox, OpeningWritesTheHitRecordInFront) {
    CoreFixture f;
    TestEnemy& e = f.make<TestEnemy>(n_enemy, 100, 200);
    // Names the object that act_hitbox creates, so it has to be set before the call.
    e.hb = n_hitbox_e;
    e.n = 1;
    e.image_xscale = -1;
    e.image_yscale = 2;
    // The offset is multiplied by the owner's scale: x is 100 + 12 * -1 = 88 and y is 200 + -20 *
    // 2 = 160. The record keeps the plain offset 12, -20, so that a later turn of the owner can be
    // applied afresh.
    act_hitbox(e, 12, -20, spr_hitbox, 2, 1);
    Hitbox* h = hitbox_of(f, e);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->object_index, n_hitbox_e);
    EXPECT_EQ(h->depth, 7);      // its own Create ran before the record was written
    EXPECT_DOUBLE_EQ(h->x, 88);  // mirrored to the left
    EXPECT_DOUBLE_EQ(h->y, 160);
    EXPECT_EQ(h->dx, 12);
    EXPECT_EQ(h->dy, -20);
    EXPECT_EQ(h->sprite_index, spr_hitbox);
    EXPECT_EQ(h->image_xscale, -1);
    EXPECT_EQ(h->image_yscale, 2);
    EXPECT_EQ(h->owner, e.id);
    EXPECT_EQ(h->n, 1);
    EXPECT_EQ(h->ap, 2);
    EXPECT_EQ(h->delay, 1);
    // The mirrored striking area lies left of the owner.
    EXPECT_LE(h->bbox_right(), e.x);
}

TEST(Hitbox, OneAtATime) {
    CoreFixture f;
    TargetHero& p = f.make<TargetHero>(n_player, 100, 200);
    p.hb = n_hitbox_p;
    act_hitbox(p, 12, -20, spr_hitbox, 1, 8);
    // The second opening overwrites p.hitbox, so the first id is kept to show that its instance is
    // gone.
    const int first = p.hitbox;
    act_hitbox(p, 12, -12, spr_hitbox, 1, 8);
    EXPECT_NE(p.hitbox, first);
    EXPECT_FALSE(f.w().exists(first));
    EXPECT_EQ(f.w().count(n_hitbox_p), 1);
    EXPECT_EQ(hitbox_of(f, p)->depth, 6);
    deact_hitbox(p);
    EXPECT_EQ(p.hitbox, noone);
    EXPECT_EQ(f.w().count(n_hitbox_p), 0);
    deact_hitbox(p);  // nothing open: nothing happens
    EXPECT_EQ(p.hitbox, noone);
}

TEST(Hitbox, FollowsItsOwnerAndSwapsSidesWhenItTurns) {
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    m.hb = n_hitbox_e;
    m.xspd = 3;
    // The bases' Step: the state logic moves the actor, then the hitbox follows.
    m.step = [](Mover& self) {
        // Moving comes first. Synced before the move, the hitbox would trail by one step and stand
        // at 121 after four steps, not at 112 + 12 = 124.
        move_x(self);
        sync_hitbox(self);
    };
    act_hitbox(m, 12, -20, spr_hitbox, 1, 0);
    for (int i = 0; i < 4; ++i) f.w().step();
    Hitbox* h = hitbox_of(f, m);
    EXPECT_DOUBLE_EQ(m.x, 112);
    EXPECT_DOUBLE_EQ(h->x, 124);
    EXPECT_DOUBLE_EQ(h->y, 180);
    // The turn puts the hitbox at 112 - 12 = 100. With xspd at 0 the owner stays at 112, so the
    // change comes from the turn alone.
    m.image_xscale = -1;
    m.xspd = 0;
    f.w().step();
    EXPECT_DOUBLE_EQ(h->x, 100);
    EXPECT_EQ(h->image_xscale, 1);  // the facing it was opened with
    // Gone with its owner.
    m.clean_up = [](Mover& self) { deact_hitbox(self); };
    // Taken before the destruction, because the clean-up resets m.hitbox to noone.
    const int id = m.hitbox;
    f.w().destroy(m);
    EXPECT_FALSE(f.w().exists(id));
}

TEST(Hitbox, SyncWithoutAHitboxDoesNothing) {
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    m.hb = n_hitbox_e;
    sync_hitbox(m);  // none open
    act_hitbox(m, 12, -20, spr_hitbox, 1, 0);
    // The owner still holds the id of the destroyed hitbox, so the next sync must see that it is
    // gone and must not open a new one.
    f.w().destroy(*f.w().get(m.hitbox));  // closed behind the owner's back
    sync_hitbox(m);
    EXPECT_EQ(f.w().count(n_hitbox_e), 0);
}

TEST(Hitbox, AnObjectThatIsNoHitboxIsAProgrammingError) {
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    m.hb = n_plat;
    // The failed call leaves nothing behind: the platform made or meant for it does not remain,
    // and the actor still has no hitbox.
    EXPECT_THROW(act_hitbox(m, 12, -20, spr_hitbox, 1, 0), RunnerError);
    EXPECT_EQ(f.w().count(n_plat), 0);
    EXPECT_EQ(m.hitbox, noone);
}

TEST(Target, FindTagTakesTheNearestHeroWithinRange) {
    struct Case {
        const char* what;
        // A negative distance puts the hero to the left. The list order is also the creation
        // order, which settles ties: a later hero wins only if nearer by more than a tolerance
        // between 0.000005 and 0.00002.
        std::vector<std::pair<double, int>> heroes;  // distance to the right, object
        int expect;                                  // index of the hero tagged, -1 none
    };
    // clang-format off
    const Case cases[] = {
        {"no hero", {}, -1},
        {"1000 away", {{1000, n_player}}, -1},
        {"999 away", {{999, n_player}}, -1},
        {"998 away", {{998, n_player}}, 0},
        {"the nearer of two", {{300, n_player}, {200, n_corvel}}, 1},
        {"equal distance: the first listed", {{200, n_corvel}, {-200, n_player}}, 0},
        {"nearer by no more than the tolerance", {{200, n_player}, {199.999995, n_player}}, 0},
        {"nearer by more than the tolerance", {{200, n_player}, {199.99998, n_player}}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        CoreFixture f;
        TestEnemy& e = f.make<TestEnemy>(n_enemy, 1000, 300);
        // A leftover value, so the cases without a hero in range show that find_tag writes noone
        // and does not merely return false.
        e.tag = 12345;
        std::vector<int> ids;
        for (auto [d, obj] : c.heroes) ids.push_back(f.w().create(obj, e.x + d, e.y)->id);
        const bool found = find_tag(e);
        EXPECT_EQ(found, c.expect >= 0) << c.what;
        EXPECT_EQ(e.tag, c.expect >= 0 ? ids[c.expect] : noone) << c.what;
    }
}

TEST(Target, CheckTagKeepsALivingTargetAndSearchesWhenItIsGone) {
    CoreFixture f;
    TestEnemy& e = f.make<TestEnemy>(n_enemy, 0, 0);
    Instance* far = f.w().create(n_player, 100, 0);
    EXPECT_TRUE(check_tag(e));  // no tag yet: searches
    EXPECT_EQ(e.tag, far->id);
    // Ten away against the current target's 100, yet check_tag stays with the farther hero while
    // it exists, so an enemy does not swing between heroes.
    Instance* near = f.w().create(n_corvel, 10, 0);
    EXPECT_TRUE(check_tag(e));
    EXPECT_EQ(e.tag, far->id);  // still there: kept
    f.w().destroy(*far);
    EXPECT_TRUE(check_tag(e));
    EXPECT_EQ(e.tag, near->id);
    f.w().destroy(*near);
    EXPECT_FALSE(check_tag(e));
    EXPECT_EQ(e.tag, noone);
}

TEST(Target, FaceTag) {
    CoreFixture f;
    TestEnemy& e = f.make<TestEnemy>(n_enemy, 100, 0);
    // The hero has the same x as the enemy, and this counts as left. Facing right takes a
    // difference above a small tolerance, which 0.00002 exceeds.
    Instance* p = f.w().create(n_player, 100, -50);  // straight above
    e.tag = p->id;
    face_tag(e);
    EXPECT_EQ(e.image_xscale, -1);
    p->x = 100.00002;
    face_tag(e);
    EXPECT_EQ(e.image_xscale, 1);
    e.tag = noone;
    // The hero now stands to the left, so a face_tag that still followed it would turn the enemy
    // to -1. The same holds for the destroyed hero below.
    p->x = 0;
    face_tag(e);
    EXPECT_EQ(e.image_xscale, 1);  // no target: unchanged
    e.tag = p->id;
    f.w().destroy(*p);
    face_tag(e);
    EXPECT_EQ(e.image_xscale, 1);
}

TEST(Target, AShotCanAimToo) {
    CoreFixture f;
    // AimingShot is not an Actor but has a tag of its own, which find_tag and face_tag can work
    // with.
    AimingShot& s = f.make<AimingShot>(n_shot_tag, 0, 0);
    Instance* p = f.w().create(n_player, -30, 0);
    EXPECT_TRUE(find_tag(s));
    EXPECT_EQ(s.tag, p->id);
    face_tag(s);
    EXPECT_EQ(s.image_xscale, -1);
}

TEST(CleanStage, RemovesAppearedEnemiesAndOrdinaryShots) {
    CoreFixture f;
    TestEnemy& waiting = f.make<TestEnemy>(n_enemy, 0, 0);
    TestEnemy& met = f.make<TestEnemy>(n_enemy, 0, 0);
    met.met = 1;
    met.hb = n_hitbox_e;
    act_hitbox(met, 10, 0, spr_hitbox, 1, 0);
    // Kept in a local, since deact_hitbox clears the enemy's own field when clean_stage destroys
    // it.
    const int hitbox = met.hitbox;
    TestShot& hazard = f.make<TestShot>(n_bullet_e, 0, 0);
    hazard.normal = 0;
    TestShot& shot = f.make<TestShot>(n_bullet_e, 0, 0);
    AimingShot& child = f.make<AimingShot>(n_shot_tag, 0, 0);
    Instance* hero = f.w().create(n_player, 0, 0);
    // The two types name the enemy and shot bases. Enemies go if met is set and shots if normal is
    // set, so waiting and hazard stay; child inherits normal = 1 from TestShot and goes.
    clean_stage<TestEnemy, TestShot>();
    EXPECT_TRUE(waiting.exists());
    EXPECT_FALSE(met.alive());
    EXPECT_FALSE(f.w().exists(hitbox));  // closed by the enemy's clean-up
    EXPECT_TRUE(hazard.exists());
    EXPECT_FALSE(shot.alive());
    EXPECT_FALSE(child.alive());  // children of the shot base too
    EXPECT_TRUE(hero->exists());
}
