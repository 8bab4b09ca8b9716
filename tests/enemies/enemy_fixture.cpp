/*
 * Builds the enemies' test world from the game's own object data, with one plain hero class in
 * place of the real ones. The constructor registers classes, sprites and test objects before it
 * starts the room. Tests then make heroes first, since punches and shots copy the player number
 * from a living owner, and run the world with tick, which raises the global time before each step
 * so that handlers see the new value.
 */
#include "enemy_fixture.h"
#include <stdexcept>
#include "support/game_data.h"

namespace tb::enemytest {

namespace {

// The game's classes, the heroes' replaced by the stand-in the enemies aim at:
// the heroes' own code is their tests' business.
ClassRegistry with_stand_in_heroes() {
    ClassRegistry classes;
    // The two named heroes get no entry of their own, yet hero() makes them as TargetHero, so they
    // rely on the class registered for o_player.
    for (const ClassEntry& c : ClassRegistry::global().entries())
        if (c.name != "o_player" && c.name != "o_corvel" && c.name != "o_corvel2") classes.add(c);
    classes.add({"o_player", "o_pausable", [] { return std::unique_ptr<Instance>(new TargetHero()); }, {}});
    return classes;
}

}  // namespace

EnemyFixture::EnemyFixture() : BlockWorld(obj::o_wall, obj::o_plat) {
    assets = game_data(true);  // the frames play: their pictures are needed
    // A non-empty result is an error text; throwing it stops a test from running on a half-built
    // object table.
    if (std::string err = objects.build(assets.objects, with_stand_in_heroes()); !err.empty())
        throw std::runtime_error(err);
    sprite(box_sprite(spr_box_e, "spr_box", 16, 16, 8, 8));
    object<LingeringEnemy>(n_lingering_enemy, "o_lingering_enemy", obj::o_enemy, spr_mask_enemy);
    object<CountingBullet>(n_counting_bullet, "o_counting_bullet", obj::o_bullet_e, spr_box_e);
    object<CountingShot>(n_counting_shot, "o_counting_shot", obj::o_bullet_p, spr_box_e);
    room(0, "r_test", 2000, 1000);
    start();
}
void EnemyFixture::tick(int steps) {
    for (int i = 0; i < steps; ++i) {
        time() += 1;
        world->step();
    }
}

TargetHero& EnemyFixture::hero(int n, double x, double y) {
    TargetHero& h = make<TargetHero>(n == 0 ? obj::o_corvel : obj::o_corvel2, x, y);
    h.n = n;
    return h;
}

o_hitbox_p& EnemyFixture::punch(int owner, double x, double y, double ap, double delay) {
    auto& box = make<o_hitbox_p>(obj::o_hitbox_p, x, y);
    box.sprite_index = spr_box_e;
    box.owner = owner;
    // The owner must exist and be an Actor: the reference cast throws on another class.
    box.n = dynamic_cast<Actor&>(*world->get(owner)).n;
    box.ap = ap;
    box.delay = delay;
    return box;
}

void EnemyFixture::blow(int owner, double x, double y, double ap, double delay) {
    o_hitbox_p& p = punch(owner, x, y, ap, delay);
    tick();
    // Left in place, the box would strike again once the enemy's ten ignored steps are over.
    world->destroy(p);
}

int EnemyFixture::until_gone(int id, int n) {
    int i = 0;
    while (world->exists(id) && i < n) {
        tick();
        ++i;
    }
    // A result of n can mean gone in the last step or still there.
    return i;
}

CountingShot& EnemyFixture::shot(int owner, double x, double y, double ap, double delay) {
    auto& s = make<CountingShot>(n_counting_shot, x, y);
    s.owner = owner;
    s.n = dynamic_cast<Actor&>(*world->get(owner)).n;
    s.ap = ap;
    s.delay = delay;
    return s;
}

}  // namespace tb::enemytest
