// The enemy base, parent of every enemy, boss and boss part. It owns the life
// cycle: it waits hidden and untouchable until it comes into view, runs the
// child's state machine every step unless a hit has frozen it, draws it with
// the hit flash, takes the heroes' blows and closes its hitbox when it goes.
//
// A child supplies its state table (row 0 is the state it is created in; a
// waiting enemy's is "wait", whose logic is wait_logic), its come_in, and the
// methods below it needs; its on_create calls o_enemy::on_create first and
// sets only what differs from the members' declared defaults. A
// variant that differs only in numbers is a row of its family's Variants, not
// a class. See enemies/README.md.
#pragma once
#include <array>
#include "core/actor.h"
#include "core/variants.h"
#include "player/hit_record.h"
#include "tb/asset_ids.h"

namespace tb {

// Its body's ap and miss are the EnemyContact a touching hero reads.
class o_enemy : public Actor, public EnemyContact {
    TB_OBJECT(o_enemy, Actor)
public:
    int tag = noone;                        // the hero it targets
    double grav = 0.2;                      // added to yspd by the child's airborne logic
    int met = 0;                            // 1 once it has come into view; clean_stage removes it then
    int wudi = 0;                           // exactly 1: every blow is ignored
    int strong = 0;                         // hit-stun: 0 full, 1 half, 2 none
    double delay_time = 0;                  // frozen while time is at most this
    std::array<double, 2> miss_time{0, 0};  // per player: that player's blows count from this time on
    double red_time = 0;                    // flashes while time is below this
    int drop = 1;                           // a kill may leave an item
    double hp = 1;                          // its own health
    double redhp = 0;                       // blinks at or below this health (bosses)
    int in = 0;                             // entry test of is_come

    // The lift: an enemy is made this far above where it is put. A body that
    // lands rests a pixel above the floor (move_y), and the rooms put a ground
    // enemy's feet on the floor itself: lifted, it stands as if it had landed.
    static constexpr double lift = 1;
    // False for one that flies, hangs or stands exactly where it is put.
    virtual bool lifted() const { return true; }

    // A hero's blow, as either kind of attacker carries it.
    struct Blow {
        int n = 0;  // the attacking player
        double ap = 0;
        int owner = noone;  // the hero who struck
        double delay = 0;   // freeze length
        double dir = 0;     // direction sign of the blow, for to_hurt
    };

    // Seen for the first time: visible, hittable and met; the child turns in
    // and enters its first active state.
    virtual void come_in() {}
    // The waiting state's logic: comes in once its box overlaps the view.
    void wait_logic();
    // Visible, hittable and met, as an enemy is once it comes in.
    void appear();

    // Methods a child may replace.
    virtual void sync_pos();
    virtual void draw_me();
    // True when health reached 0.
    virtual bool get_hurt(double damage);
    virtual void to_hurt(double dir) {}
    virtual void to_die();
    virtual void drop_item(int p);
    // Shot down: the pop of the base's death, its effect `dy` below the enemy's place; gone.
    void pop(double dy = 0);
    // A blast where it can be seen (no kill, no drop); gone.
    void blow_up();

    // Takes a blow; true when it counted (the shot's hit_enemy is due).
    bool take_blow(const Blow& blow);
    // Frozen by a hit this step.
    bool frozen() const;
    // Drawn through the hit-flash shader this step.
    bool flash() const;
    // The first hero, in instance order, for whom pred holds; null when none.
    template <class F>
    Instance* first_hero(F&& pred) const {
        const World& w = world();
        for (int i = 0, count = w.count(obj::o_player); i < count; ++i)
            if (Instance* h = w.find(obj::o_player, i); pred(*h)) return h;
        return nullptr;
    }

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_collision(Instance& other, int target) override;
    void on_clean_up() override;
    void dump_vars(VarWriter& out) const override;

private:
    double& miss_time_of(int player);
};

// The item a kill leaves for a killer at health `killer_hp`, by the roll r in [0, 100).
int drop_item_for(double killer_hp, double r);

}  // namespace tb
