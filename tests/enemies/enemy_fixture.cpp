/*
 * Builds the world that the enemy tests run in and supplies the helpers that drive it. The
 * constructor declares sprites as plain boxes, then objects with their parents, then a room, and
 * only then starts the world. After that a test places heroes and enemies, puts punches or shots
 * on them, and moves everything on through tick, which blow and until_gone also use. The game
 * clock in globals is shared by all of this, so a test that sets the time does so before the step
 * it wants to observe.
 */
#include "enemy_fixture.h"
#include "core/o_plat.h"

namespace tb::enemytest {

EnemyFixture::EnemyFixture(const std::function<void(EnemyFixture&)>& more) : BlockWorld(obj::o_wall, obj::o_plat) {
    // The numbers are width, height, the origin inside the box and, where given, the frame count.
    // The edges follow from the origin: spr_mask_enemy, 12 x 28 with origin (6, 27), covers x - 6
    // to x + 5 and y - 27 to y, so an enemy at x 1000 has its left edge at 994.
    sprite(box_sprite(spr_block_e, "spr_block", 16, 16, 0, 0));
    sprite(box_sprite(spr_box_e, "spr_box", 16, 16, 8, 8));
    sprite(box_sprite(spr_mask_enemy, "spr_mask_enemy", 12, 28, 6, 27));
    sprite(box_sprite(spr_enemy00, "spr_enemy00", 32, 36, 16, 33, 7));
    registered(obj::o_pausable, "o_pausable", -1);
    registered(obj::o_plat, "o_plat", obj::o_pausable, spr_block_e);
    object(obj::o_wall, "o_wall", obj::o_plat, spr_block_e);
    object<TargetHero>(obj::o_player, "o_player", obj::o_pausable, spr_box_e);
    object(obj::o_corvel, "o_corvel", obj::o_player, spr_box_e);
    object(obj::o_corvel2, "o_corvel2", obj::o_corvel, spr_box_e);
    registered(obj::o_enemy, "o_enemy", obj::o_pausable);
    registered(obj::o_enemy00, "o_enemy00", obj::o_enemy, spr_enemy00);
    object(obj::o_enemy00a, "o_enemy00a", obj::o_enemy00, spr_enemy00);
    object(obj::o_enemy12, "o_enemy12", obj::o_enemy00, spr_enemy00);
    object(obj::o_enemy12a, "o_enemy12a", obj::o_enemy12, spr_enemy00);
    // The crawler, the mine, the gunners and the hopper, with their masks and shots.
    sprite(box_sprite(spr_mask_crawler, "spr_mask_crawler", 12, 10, 6, 9));
    sprite(box_sprite(spr_hitbox_enemy, "spr_hitbox_enemy", 20, 16, 10, 8));
    sprite(box_sprite(spr_enemy01, "spr_enemy01", 32, 24, 16, 22, 12));
    sprite(box_sprite(spr_enemy04, "spr_enemy04", 14, 7, 7, 6, 5));
    sprite(box_sprite(spr_mask_gunner, "spr_mask_gunner", 16, 20, 8, 19));
    sprite(box_sprite(spr_enemy02, "spr_enemy02", 36, 28, 18, 25, 3));
    // As wide as spr_mask_enemy and also with its origin on the bottom row, so swapping the two
    // keeps the feet in place and only lowers the top, from y - 27 to y - 15.
    sprite(box_sprite(spr_mask_enemy_low, "spr_mask_enemy_low", 12, 16, 6, 15));
    sprite(box_sprite(spr_enemy03, "spr_enemy03", 40, 36, 18, 33, 6));
    sprite(box_sprite(spr_mask_walking_gunner, "spr_mask_walking_gunner", 28, 32, 14, 31));
    sprite(box_sprite(spr_enemy17, "spr_enemy17", 48, 40, 24, 37, 4));
    sprite(box_sprite(spr_mask_hopper, "spr_mask_hopper", 20, 16, 10, 15));
    sprite(box_sprite(spr_mask_hopper_jump, "spr_mask_hopper_jump", 16, 22, 8, 21));
    sprite(box_sprite(spr_enemy16, "spr_enemy16", 32, 28, 16, 25, 3));
    // The 24 frames set the pellet's life: at one frame a step it is gone in its 24th step, so a
    // test that counts its flight depends on this number.
    sprite(box_sprite(spr_blt_e00, "spr_blt_e00", 12, 6, 6, 2, 24));
    sprite(box_sprite(spr_blt_e01, "spr_blt_e01", 12, 6, 6, 2));
    sprite(box_sprite(spr_blt_e29, "spr_blt_e29", 10, 10, 5, 5));
    registered(obj::o_enemy01, "o_enemy01", obj::o_enemy, spr_enemy01);
    registered(obj::o_enemy04, "o_enemy04", obj::o_enemy, spr_enemy04);
    registered(obj::o_enemy02, "o_enemy02", obj::o_enemy, spr_enemy02);
    object(obj::o_enemy02a, "o_enemy02a", obj::o_enemy02, spr_enemy02);
    object(obj::o_enemy02b, "o_enemy02b", obj::o_enemy02, spr_enemy02);
    registered(obj::o_enemy03, "o_enemy03", obj::o_enemy, spr_enemy03);
    object(obj::o_enemy03a, "o_enemy03a", obj::o_enemy03, spr_enemy03);
    registered(obj::o_enemy17, "o_enemy17", obj::o_enemy, spr_enemy17);
    registered(obj::o_enemy16, "o_enemy16", obj::o_enemy, spr_enemy16);
    // Parents and sprites are given by number, so o_bullet_e and spr_blt_e02 can be named here
    // although they are declared further down.
    registered(obj::o_blt_e00, "o_blt_e00", obj::o_bullet_e, spr_blt_e00);
    registered(obj::o_blt_e01, "o_blt_e01", obj::o_bullet_e, spr_blt_e01);
    registered(obj::o_blt_e29, "o_blt_e29", obj::o_bullet_e, spr_blt_e29);
    registered(obj::o_blt_e02, "o_blt_e02", obj::o_bullet_e, spr_blt_e02);
    object<LingeringEnemy>(n_lingering_enemy, "o_lingering_enemy", obj::o_enemy, spr_mask_enemy);
    registered(obj::o_hitbox_e, "o_hitbox_e", obj::o_pausable);
    registered(obj::o_hitbox_p, "o_hitbox_p", obj::o_pausable, spr_box_e);
    registered(obj::o_bullet_e, "o_bullet_e", obj::o_pausable, spr_box_e);
    registered(obj::o_blt_e47, "o_blt_e47", obj::o_bullet_e, spr_box_e);
    object<CountingBullet>(n_counting_bullet, "o_counting_bullet", obj::o_bullet_e, spr_box_e);
    registered(obj::o_bullet_p, "o_bullet_p", obj::o_pausable, spr_box_e);
    object<CountingShot>(n_counting_shot, "o_counting_shot", obj::o_bullet_p, spr_box_e);
    registered(obj::o_eft01, "o_eft01", obj::o_pausable, spr_box_e);
    // The other two items descend from this one, so counting or finding o_item_b covers whichever
    // item was dropped.
    object(obj::o_item_b, "o_item_b", obj::o_pausable, spr_box_e);
    object(obj::o_item_hp, "o_item_hp", obj::o_item_b, spr_box_e);
    object(obj::o_item_ammo, "o_item_ammo", obj::o_item_b, spr_box_e);
    // The diver, swordsman, rail patroller, spawner, kamikaze walker and spear turret.
    sprite(box_sprite(spr_enemy05, "spr_enemy05", 48, 32, 24, 31, 3));
    // This box lies wholly above its origin, from y - 28 to y - 9.
    sprite(box_sprite(spr_mask_diver, "spr_mask_diver", 20, 20, 10, 28));
    sprite(box_sprite(spr_blt_e03, "spr_blt_e03", 8, 8, 4, 4));
    sprite(box_sprite(spr_enemy08, "spr_enemy08", 56, 36, 24, 33, 7));
    sprite(box_sprite(spr_enemy19, "spr_enemy19", 18, 18, 9, 9, 2));
    sprite(box_sprite(spr_enemy10, "spr_enemy10", 24, 29, 12, 0, 3));
    sprite(box_sprite(spr_enemy11, "spr_enemy11", 20, 18, 10, 16, 3));
    sprite(box_sprite(spr_mask_enemy11, "spr_mask_enemy11", 10, 14, 5, 13));
    sprite(box_sprite(spr_enemy09, "spr_enemy09", 14, 25, 7, 24));
    sprite(box_sprite(spr_blt_e11, "spr_blt_e11", 14, 7, 0, 3, 2));
    sprite(box_sprite(spr_blt_e02, "spr_blt_e02", 24, 24, 12, 12, 8));
    registered(obj::o_enemy05, "o_enemy05", obj::o_enemy, spr_enemy05);
    registered(obj::o_blt_e03, "o_blt_e03", obj::o_bullet_e, spr_blt_e03);
    registered(obj::o_enemy08, "o_enemy08", obj::o_enemy, spr_enemy08);
    object(obj::o_enemy08a, "o_enemy08a", obj::o_enemy08, spr_enemy08);
    object(obj::o_enemy08b, "o_enemy08b", obj::o_enemy08, spr_enemy08);
    registered(obj::o_enemy19, "o_enemy19", obj::o_enemy, spr_enemy19);
    registered(obj::o_enemy10, "o_enemy10", obj::o_enemy, spr_enemy10);
    object(obj::o_enemy10a, "o_enemy10a", obj::o_enemy10, spr_enemy10);
    object(obj::o_enemy10b, "o_enemy10b", obj::o_enemy10, spr_enemy10);
    registered(obj::o_enemy11, "o_enemy11", obj::o_enemy, spr_enemy11);
    object(obj::o_enemy11a, "o_enemy11a", obj::o_enemy11, spr_enemy11);
    object(obj::o_enemy11b, "o_enemy11b", obj::o_enemy11, spr_enemy11);
    registered(obj::o_enemy09, "o_enemy09", obj::o_enemy, spr_enemy09);
    registered(obj::o_blt_e11, "o_blt_e11", obj::o_bullet_e, spr_blt_e11);
    // An empty std::function throws when called, hence the test. Running last, it can build on
    // every object declared above.
    if (more) more(*this);
    room(0, "r_test", 2000, 1000);
    start();
}

// With the clock at 50, a blow lands at 51; a delay of 3 then gives a delay_time of 54, and the
// enemy stands still for steps 52, 53 and 54.
void EnemyFixture::tick(int steps) {
    for (int i = 0; i < steps; ++i) {
        time() += 1;
        world->step();
    }
}

// Any n other than 0 makes an o_corvel2. The number is stored on the hero because punch and shot
// read it from there.
TargetHero& EnemyFixture::hero(int n, double x, double y) {
    TargetHero& h = make<TargetHero>(n == 0 ? obj::o_corvel : obj::o_corvel2, x, y);
    h.n = n;
    return h;
}

// The owner must be a live Actor at the time of the call, since its player number is copied into
// the box; destroying the owner afterwards leaves that copy in place.
o_hitbox_p& EnemyFixture::punch(int owner, double x, double y, double ap, double delay) {
    auto& box = make<o_hitbox_p>(obj::o_hitbox_p, x, y);
    box.sprite_index = spr_box_e;
    box.owner = owner;
    box.n = dynamic_cast<Actor&>(*world->get(owner)).n;
    box.ap = ap;
    box.delay = delay;
    return box;
}

// Uses up one step of the clock, which callers must include in their step counts. Removing the box
// keeps it from landing again once the enemy stops ignoring that player: struck at time 21, it
// could be hit again at 31.
void EnemyFixture::blow(int owner, double x, double y, double ap, double delay) {
    o_hitbox_p& p = punch(owner, x, y, ap, delay);
    tick();
    world->destroy(p);
}

// Takes an id because a reference would not outlive the instance. Returns 0 if it is already gone,
// and n both when it goes in the last step and when it is still there, so a caller that gets n has
// to check exists.
int EnemyFixture::until_gone(int id, int n) {
    int i = 0;
    while (world->exists(id) && i < n) {
        tick();
        ++i;
    }
    return i;
}

// No speed is set, so the shot stays where it is put unless the test moves it. The owner must be
// live here too, as for punch.
CountingShot& EnemyFixture::shot(int owner, double x, double y, double ap, double delay) {
    auto& s = make<CountingShot>(n_counting_shot, x, y);
    s.owner = owner;
    s.n = dynamic_cast<Actor&>(*world->get(owner)).n;
    s.ap = ap;
    s.delay = delay;
    return s;
}

}  // namespace tb::enemytest
