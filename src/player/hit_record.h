// What the player side reads of the enemies' side: the hit records of the
// bodies, shots and hazards that strike a hero, and the shot a muzzle flash
// fires. The enemy base carries EnemyContact, the enemy shot base
// EnemyShotHit; the hero's collision handlers find them on the other instance.
// (Enemy hitboxes are the core's Hitbox.)
#pragma once

namespace tb {

// An enemy's body as a hero touching it reads it.
struct EnemyContact {
    virtual ~EnemyContact() = default;
    double ap = 1;  // damage on contact; 0 deals none
    int miss = 1;   // 1 while the enemy cannot be hit, and then it does not hurt either
};

// An enemy shot or hazard as a hero struck by it reads it.
struct EnemyShotHit {
    virtual ~EnemyShotHit() = default;
    double ap = 1;     // damage; 0 deals none
    double xd = 0;     // direction sign, 0: none (the hero does not turn)
    double delay = 0;  // above 0: a hero's missile touching it is cancelled
    // The shot's own reaction after it has hurt a hero.
    virtual void hit_enemy() {}
};

// An enemy shot started with a facing and a speed (fired by the muzzle flash o_eft13).
struct AimedShot {
    virtual ~AimedShot() = default;
    virtual void init(double xd, double spd) = 0;
};

}  // namespace tb
