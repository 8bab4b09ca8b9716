/*
 * Builds the world the core tests share: box sprites first, then objects with their parent and
 * sprite, then one room, which is started at once. Tests can therefore create instances as soon as
 * the fixture exists. The mover helper adds an actor with its body box and speed already set up.
 */
#include "core_fixture.h"
#include "core/main.h"

namespace tb::test {

// Closes the enemy's hitbox with it; otherwise clean_stage would leave a striking area without an
// owner.
void TestEnemy::on_clean_up() { deact_hitbox(*this); }

CoreFixture::CoreFixture() : BlockWorld(n_wall, n_plat) {
    sprite(box_sprite(spr_block, "spr_block", 16, 16, 0, 0));
    sprite(box_sprite(spr_hitbox, "spr_hitbox", 10, 8, 0, 8));
    sprite(box_sprite(spr_body, "spr_body", 10, 28, 5, 27));
    object<o_pausable>(n_pausable, "o_pausable");
    object<o_plat>(n_plat, "o_plat", n_pausable, spr_block);
    object(n_wall, "o_wall", n_plat, spr_block);  // no code: runs the platform's
    object<TargetHero>(n_player, "o_player", n_pausable, spr_body);
    object(n_corvel, "o_corvel", n_player, spr_body);
    object<TestEnemy>(n_enemy, "o_enemy", n_pausable, spr_body);
    object<o_hitbox_e>(n_hitbox_e, "o_hitbox_e", n_pausable);
    object<o_hitbox_p>(n_hitbox_p, "o_hitbox_p", n_pausable);
    object<TestShot>(n_bullet_e, "o_bullet_e", n_pausable, spr_block);
    object<AimingShot>(n_shot_tag, "o_shot_tag", n_bullet_e, spr_block);
    object<Mover>(n_mover, "o_mover", n_pausable, spr_body);
    room(0, "r_test", 2000, 1000);
    start();
}

Mover& CoreFixture::mover(double x, double y, double hw, double hh) {
    Mover& m = make<Mover>(n_mover, x, y);
    set_mask(m, spr_body, hw, hh);
    init_spd(m);
    return m;
}

}  // namespace tb::test
