/*
 * Carries a boss room from the heroes' entrance to the next room, with the phase held in `step`.
 * Boss reports and alarm 0 advance the phase, and the same alarm serves in turn as timed start,
 * pause after the death and clear text time, so its meaning depends on `step`. The per-step event
 * acts only in the fade phase, and drawing compares `step` with the text phase. What differs
 * between rooms comes from a table row found by the section's object index, or from overridden
 * virtual methods.
 */
#include "stages/boss_room.h"
#include "bosses/floor_range.h"
#include "controllers/o_audio.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/globals.h"
#include "enemies/o_bullet_e.h"
#include "platform/builtins.h"
#include "stages/o_stage1d.h"
#include "stages/o_stage3d.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage0c)
TB_REGISTER_OBJECT(o_stage2d)
TB_REGISTER_OBJECT(o_stage4c)

namespace {

// The six boss rooms.
// clang-format off
const BossRoomRow boss_rooms[] = {
    {.section = obj::o_stage0c, .born_x = 88, .born_y = 207,
     .boss = obj::o_enemy07, .boss_x = 328, .boss_y = 208,
     .end = {.clear_text = "STAGE 1 CLEAR", .next_room = r_cutscene}},
    // Its machine: o_stage1d::make_boss.
    {.section = obj::o_stage1d, .born_x = 56, .born_y = 175,
     .end = {.clear_text = "STAGE 2 CLEAR", .next_room = r_cutscene},
     .start_delay = o_stage1d::start_delay},
    {.section = obj::o_stage2d, .born_x = 80, .born_y = 207,
     .boss = obj::o_enemy18, .boss_x = 336, .boss_y = 208,
     .end = {.clear_text = "STAGE 3 CLEAR", .next_room = r_cutscene},
     .floor_min_x = 52, .floor_max_x = 348},
    // Its pair: o_stage3d::make_boss.
    {.section = obj::o_stage3d, .born_x = 88, .born_y = 207,
     .end = {.clear_text = "STAGE 4 CLEAR", .next_room = r_cutscene},
     .start_delay = o_stage3d::start_delay},
    // No clear: the music plays on and the fade leads straight into the last room.
    {.section = obj::o_stage4b, .born_x = 88, .born_y = 191,
     .boss = obj::o_enemy21, .boss_x = 309, .boss_y = 192,
     .end = {.next_room = r_stage4c, .raises_stage = false, .music_stops = false},
     .floor_min_x = 32, .floor_max_x = 368},
    {.section = obj::o_stage4c, .born_x = 88, .born_y = 191,
     .boss = obj::o_enemy22, .boss_x = 309, .boss_y = 192,
     .end = {.clear_text = "STAGE 5 CLEAR", .next_room = r_end, .raises_stage = false}},
};
// clang-format on

}  // namespace

const BossRoomRow& BossRoomFrame::row() const {
    // Searched afresh on each call, so nothing is cached. A section without a row stops the game
    // as soon as on_create asks for it.
    for (const BossRoomRow& r : boss_rooms)
        if (r.section == object_index) return r;
    fatal(world().objects().name(object_index) + ": not a boss room");
}

void BossRoomFrame::on_create() {
    Parent::on_create();
    const BossRoomRow& r = row();
    start_room(bgm_boss, r.born_x, r.born_y, "stand");
    lock = 1;  // held until the fight starts
    ammo_add = ammo_bonus;
    lv_add = lv_bonus;
    make_boss();
    if (r.start_delay > 0) alarm[0] = r.start_delay;
}

void BossRoomFrame::make_boss() {
    const BossRoomRow& r = row();
    // A negative object means the row names no boss, and `boss` then stays noone unless an
    // override sets it.
    if (r.boss < 0) return;
    Instance* b = create(r.boss_x, r.boss_y, r.boss);
    b->image_xscale = -1;  // facing the heroes
    boss = b->id;
    // Zero for both ends means no range, so a range may still start or end at 0. The o_stage2d row
    // hands its boss 52 to 348.
    if (r.floor_min_x == 0 && r.floor_max_x == 0) return;
    auto* range = dynamic_cast<FloorRange*>(b);
    if (!range) fatal(world().objects().name(object_index) + ": its boss takes no floor range");
    range->min_x = r.floor_min_x;
    range->max_x = r.floor_max_x;
}

// The plain frame: the end of the entrance starts the fight, the start of the
// death clears the field, its end leads to the clear.
void BossRoomFrame::boss_report(BossReport what) {
    // Each report counts only in the phase it belongs to, so a repeated or late one cannot restart
    // the fight or clear the field twice.
    switch (what) {
    case BossReport::fight_starts:
        // A timed start does not wait for the boss.
        if (step == entrance && row().start_delay == 0) start_fight(fight);
        break;
    case BossReport::dying:
        if (step != fight) break;
        // Set before the hook runs, so an overriding boss_dying already sees the new phase.
        step = dying;
        boss_dying();
        break;
    case BossReport::gone:
        // With the plain phases the clear comes 50 steps after this report and the fade 150 later,
        // 200 in all.
        if (step == dying) alarm[0] = clear_delay;
        break;
    }
}

void BossRoomFrame::on_alarm(int index) {
    if (index != 0) {
        Parent::on_alarm(index);
        return;
    }
    if (step == entrance) {
        start_fight(fight);
        fight_started();
    } else if (step == dying) {
        show_clear(cleared);
    } else if (step == cleared) {
        step = fade_out;
    }
}

void BossRoomFrame::boss_dying() { clear_field(false, boss_room_end().music_stops); }

void BossRoomFrame::start_fight(int next) {
    step = next;
    lock = 0;
}

void BossRoomFrame::clear_field(bool only_normal, bool music_stops) {
    with(obj::o_bullet_e, [only_normal](Instance& i) {
        const auto* shot = dynamic_cast<const o_bullet_e*>(&i);
        // With only_normal set, an object that is not an o_bullet_e stays, as does a shot whose
        // `normal` is unset.
        if (!only_normal || (shot && shot->normal)) i.world().destroy(i);
    });
    if (music_stops)
        if (o_audio* audio = audio_ctrl()) audio->bgm_stop();
}

void BossRoomFrame::show_clear(int next) {
    // on_alarm moves on to the fade only from `cleared`; a room passing another value must handle
    // that alarm itself.
    step = next;
    play_sound(snd_clear, 3);
    alarm[0] = clear_time;
    globals().play = 0;
    lock = 1;
}

void BossRoomFrame::on_step() {
    if (step != fade_phase()) return;
    // Without a hero the room waits, and the continue replays it.
    if (fade_step() && instance_exists(obj::o_player)) leave_room();
}

void BossRoomFrame::leave_room() {
    const BossRoomEnd& end = boss_room_end();
    if (end.raises_stage) globals().stage += 1;
    room_goto(end.next_room);
}

void BossRoomFrame::on_draw() {
    Parent::on_draw();
    const std::string& text = boss_room_end().clear_text;
    // The comparison is >=, so the text stays up through the fade: cleared is 3 and fade_out 4. A
    // room with its own phases must number them in that order.
    if (!text.empty() && step >= text_phase())
        show_en_shadow_text(cam_x() + view_w / 2, cam_y() + text_y, text, fa_center);
}

void BossRoomFrame::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("boss", boss);
}

}  // namespace tb
