/*
 * Runs a game world: makes and destroys instances, answers queries by object or id, swaps rooms
 * and advances the whole by steps. list_ owns the instances in creation order, while by_id_ and
 * the cached lists in members_ point into it, so make, destroy and compact must keep the three in
 * agreement. destroy only marks an instance; compact takes it out of list_ at the end of start or
 * step. A room request likewise waits in pending_room_ until start or phase_done lets change_room
 * act on it.
 */
#include "platform/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace tb {

// Holds a reference and a bare pointer, so both must outlive the world. Without assets, masks are
// missing and entering a room is fatal.
World::World(const ObjectTable& objects, const Assets* assets) : objects_(objects), assets_(assets) {}

World::~World() {
    // Leaving the game ends every instance; their clean-up still runs.
    for (auto& p : list_)
        if (p->alive()) {
            // Marked first, so a clean-up that calls destroy on its own instance returns at once.
            p->destroyed_ = true;
            p->on_clean_up();
        }
}

// Handlers may create instances while this walks, and list_ may then reallocate. An index and a
// raw pointer survive that, an iterator would not. Nothing may shrink list_ meanwhile, which is
// why compact waits.
template <class F>
void World::each(F&& f) {
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        Instance* p = list_[i].get();
        if (p->exists()) f(*p);
    }
}

// The first query for an object scans list_ and caches the result, even an empty one; later
// queries reuse it. The returned reference outlasts further caching, because unordered_map does
// not move its elements, but make may grow the vector behind it.
const std::vector<Instance*>& World::members(int object) const {
    auto it = members_.find(object);
    if (it != members_.end()) return it->second;
    std::vector<Instance*> v;
    for (const auto& p : list_)
        if (p->alive() && objects_.is_a(p->object_index, object)) v.push_back(p.get());
    return members_.emplace(object, std::move(v)).first->second;
}

// The common walk behind exists, count, find and the collision queries. pred must not create
// instances: that could reallocate the vector being iterated.
template <class F>
Instance* World::first_where(int object_or_id, F&& pred) const {
    // Ids start at first_instance_id, so object numbers have to stay below it. For an id, pred
    // runs at most once.
    if (object_or_id >= first_instance_id) {
        Instance* p = get(object_or_id);
        return p && pred(*p) ? p : nullptr;
    }
    if (object_or_id == all) {
        for (const auto& p : list_)
            if (p->exists() && pred(*p)) return p.get();
        return nullptr;
    }
    for (Instance* p : members(object_or_id))
        if (p->exists() && pred(*p)) return p;
    return nullptr;
}

// Unlike the queries, this includes deactivated instances.
std::vector<Instance*> World::instances() const {
    std::vector<Instance*> out;
    out.reserve(list_.size());
    for (const auto& p : list_)
        if (p->alive()) out.push_back(p.get());
    return out;
}

// ---- instances ----

Instance* World::make(int object, double x, double y, double depth, bool default_depth, const PlacedInstance* placed) {
    const ObjectInfo* info = objects_.info(object);
    // info is read from here on, so an unknown object has to stop here.
    if (!info) fatal("instance_create: object " + std::to_string(object) + " does not exist");
    // An object without a factory becomes a plain Instance.
    std::unique_ptr<Instance> inst = info->factory ? info->factory() : std::make_unique<Instance>();
    Instance* p = inst.get();
    p->world_ = this;
    p->id = next_id_++;
    p->serial_ = next_serial_++;
    p->object_index = object;
    p->x = p->xstart = p->xprevious = x;
    p->y = p->ystart = p->yprevious = y;
    p->sprite_index = info->sprite;
    p->mask_index = info->mask;
    // The flag tells "use the object's depth" apart from an explicit depth of 0.
    p->depth = default_depth ? info->depth : depth;
    p->visible = info->visible;
    p->persistent = info->persistent;
    if (placed) {
        // A placed instance has its room scale and angle before its Create runs.
        p->image_xscale = placed->xscale;
        p->image_yscale = placed->yscale;
        p->image_angle = placed->angle;
    }
    // Entered in every index before Create runs, so Create can already find or destroy its own
    // instance. The pointer returned may therefore be to a destroyed one.
    by_id_[p->id] = p;
    list_.push_back(std::move(inst));
    // Only lists already cached need the newcomer; the others will pick it up from list_ when
    // first built.
    for (auto& [ancestor, v] : members_)
        if (objects_.is_a(object, ancestor)) v.push_back(p);
    p->on_create();
    return p;
}

Instance* World::create(int object, double x, double y) { return make(object, x, y, 0, true); }
Instance* World::create_placed(int object, const PlacedInstance& placed) {
    return make(object, placed.x, placed.y, 0, true, &placed);
}

Instance* World::create_depth(int object, double x, double y, double depth) { return make(object, x, y, depth, false); }

void World::destroy(Instance& inst) {
    // Keeps clean-up to one run per instance.
    if (inst.destroyed_) return;
    // Gone from every query and event at once; the memory lives until the step ends.
    inst.destroyed_ = true;
    // list_ and members_ keep their entries until compact, so walks in progress stay intact and
    // skip the instance by its flag.
    by_id_.erase(inst.id);
    inst.on_clean_up();
}

// Deactivated instances stay in by_id_, so the exists test is what hides them.
Instance* World::get(int id) const {
    auto it = by_id_.find(id);
    return it != by_id_.end() && it->second->exists() ? it->second : nullptr;
}

bool World::exists(int object_or_id) const { return find(object_or_id, 0) != nullptr; }

int World::count(int object_or_id) const {
    int c = 0;
    // Refusing every candidate makes the walk go to the end, so each is counted once.
    first_where(object_or_id, [&](const Instance&) {
        ++c;
        return false;
    });
    return c;
}

Instance* World::find(int object_or_id, int n) const {
    // n counts down: for n = 2 the first two candidates are refused and the third is returned. A
    // negative n finds nothing, and an id answers only to n = 0.
    return first_where(object_or_id, [&](const Instance&) { return n-- == 0; });
}

void World::with(int object_or_id, const std::function<void(Instance&)>& f) {
    if (object_or_id >= first_instance_id) {
        if (Instance* p = get(object_or_id)) f(*p);
        return;
    }
    if (object_or_id == all) {
        each(f);
        return;
    }
    // By index up to the count at call time: what f creates is appended, not visited.
    const std::vector<Instance*>& v = members(object_or_id);
    // v[i] is read anew each turn because a creation in f may reallocate the vector.
    for (size_t i = 0, n = v.size(); i < n; ++i)
        if (Instance* p = v[i]; p->exists()) f(*p);
}

// Takes an object number or all. The instances stay alive, so a room change still destroys those
// that are not persistent.
void World::deactivate_object(int object) {
    for (auto& p : list_)
        if (p->alive() && (object == all || objects_.is_a(p->object_index, object))) p->active_ = false;
}

void World::activate_all() {
    for (auto& p : list_) p->active_ = true;
}

// ---- collision ----

BBox World::bbox_at(const Instance& inst, double px, double py) const {
    BBox b;
    // A negative mask_index means the sprite serves as its own mask.
    int mask = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    const SpriteAsset* s = assets_ ? assets_->sprite(mask) : nullptr;
    // With no mask the box shrinks to the position, which run_outside_view can still compare with
    // the view.
    if (!s) {
        b.left = b.right = px;
        b.top = b.bottom = py;
        return b;
    }
    // Corners of the mask's box around the origin, the far edges exclusive.
    const double l = s->bbox_left - s->xorigin, r = s->bbox_right + 1 - s->xorigin;
    // With bbox_left 0, bbox_right 15 and xorigin 8, l is -8 and r is 8, a span of 16.
    const double t = s->bbox_top - s->yorigin, bt = s->bbox_bottom + 1 - s->yorigin;
    // A negative scale swaps the sides; the minmax below puts them in order again.
    double xs[4] = {l * inst.image_xscale, r * inst.image_xscale, l * inst.image_xscale, r * inst.image_xscale};
    double ys[4] = {t * inst.image_yscale, t * inst.image_yscale, bt * inst.image_yscale, bt * inst.image_yscale};
    // Whole turns skip the rotation and so keep the corners free of rounding.
    if (!is_zero(std::fmod(inst.image_angle, 360.0))) {
        const double c = dcos(inst.image_angle), sn = dsin(inst.image_angle);
        for (int i = 0; i < 4; ++i) {
            // y grows downwards, so a positive angle turns counter-clockwise on screen: at 90
            // degrees the corner (8, 0) goes to (0, -8).
            const double rx = xs[i] * c + ys[i] * sn, ry = -xs[i] * sn + ys[i] * c;
            xs[i] = rx;
            ys[i] = ry;
        }
    }
    const auto [x0, x1] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
    const auto [y0, y1] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
    b.left = px + x0;
    b.top = py + y0;
    // Back to an inclusive last column: x0 = -8 and x1 = 8 at px = 100 give 92 to 107. A box
    // scaled to under one pixel would end before it starts, so max holds it at left.
    b.right = std::max(b.left, px + x1 - 1);
    b.bottom = std::max(b.top, py + y1 - 1);
    b.valid = true;
    return b;
}

BBox World::bbox_of(const Instance& inst) const { return bbox_at(inst, inst.x, inst.y); }

namespace {
bool touches(const BBox& a, const BBox& b) {
    // Edges are inclusive: 0 to 7 meets 7 to 14 but not 8 to 15.
    return a.valid && b.valid && a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

// A mask covers its last column and row whole: a point at a fractional position
// meets it up to, not including, right + 1 and bottom + 1.
bool covers(const BBox& b, double px, double py) {
    // With right = 15, px = 15.9 is inside and 16 is not.
    return b.valid && b.left <= px && px < b.right + 1 && b.top <= py && py < b.bottom + 1;
}
}  // namespace

Instance* World::collision_rectangle(double x1, double y1, double x2, double y2, int object_or_id,
                                     const Instance* exclude) const {
    // The corners may come in any order.
    const BBox r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true};
    return first_where(object_or_id, [&](const Instance& p) { return &p != exclude && touches(r, bbox_of(p)); });
}

Instance* World::collision_point(double px, double py, int object_or_id, const Instance* exclude) const {
    return first_where(object_or_id, [&](const Instance& p) { return &p != exclude && covers(bbox_of(p), px, py); });
}

bool World::place_meeting(const Instance& self, double px, double py, int object_or_id) const {
    // Tests self as if it stood at px, py, without moving it.
    const BBox me = bbox_at(self, px, py);
    return first_where(object_or_id, [&](const Instance& p) { return &p != &self && touches(me, bbox_of(p)); });
}

// ---- rooms ----

void World::start(int first_room) {
    pending_room_ = first_room;
    change_room();
    // Frees what was destroyed while the room loaded, since no step is running to do it.
    compact();
}

void World::room_goto(int room) {
    if (!assets_ || !assets_->room(room)) fatal("room_goto: room " + std::to_string(room) + " does not exist");
    // A second request before the change replaces the first.
    pending_room_ = room;
}

// The pointer lasts until the next room loads, which clears layers_.
Layer* World::layer(int id) {
    for (auto& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}

int World::layer_get_id(const std::string& name) const {
    for (const auto& l : layers_)
        if (l.name == name) return l.id;
    return -1;
}

void World::change_room() {
    Phase saved = phase_;
    phase_ = Phase::room_change;
    while (pending_room_ >= 0) {
        const int next = pending_room_;
        // Cleared before any handler runs, so a request made by a clean-up or a Create counts as a
        // new one.
        pending_room_ = -1;
        for (auto& p : list_)
            if (p->alive() && !p->persistent) destroy(*p);
        load_room(next);
        // A request made while loading skips this room's start event and goes straight to the next
        // room.
        if (pending_room_ >= 0) continue;
        each([](Instance& p) { p.on_room_start(); });
    }
    phase_ = saved;
}

void World::load_room(int room) {
    const RoomAsset* r = assets_ ? assets_->room(room) : nullptr;
    if (!r) fatal("room " + std::to_string(room) + " does not exist");
    // The room's number, name and size are set before placing, so each Create reads the new room's
    // values.
    room_ = room;
    ++rooms_entered_;
    room_name_ = r->name;
    room_width_ = r->width;
    room_height_ = r->height;
    // View 0 starts every room at its top-left corner: nothing of the last
    // room's scrolling carries over into the placing of the new room's instances.
    camera.x = 0;
    camera.y = 0;
    layers_.clear();
    int layer_id = 1;
    // Ids restart at 1 in every room. source points into the room asset, which must stay where it
    // is while the room is in use.
    for (const auto& l : r->layers) layers_.push_back({layer_id++, l.name, double(l.depth), l.x, l.y, &l});
    for (size_t i = 0; i < r->instances.size(); ++i) place(r->instances[i], int(i));
}

Instance* World::place(const PlacedInstance& placed, int index) {
    const int object = objects_.find(placed.object);
    if (object < 0) fatal("room " + room_name_ + " places unknown object " + placed.object);
    Instance* p = create_placed(object, placed);
    // Create may have destroyed it, and then its creation code must not run.
    if (!p->exists()) return nullptr;
    // Applied after Create, so the room's speed wins over one set there.
    if (placed.image_speed) p->image_speed = *placed.image_speed;
    if (placed.init && !p->init_from_room(*placed.init)) {
        const std::string which =
            index >= 0 ? "instance " + std::to_string(index) + " (" + placed.object + ")" : placed.object;
        fatal("room " + room_name_ + ": " + which + " has creation code calling init, and its object has no init");
    }
    return p->exists() ? p : nullptr;
}

void World::compact() {
    // Being stable, the partition keeps survivors in creation order, on which find and the drawing
    // order of equal depths rely.
    auto dead = std::stable_partition(list_.begin(), list_.end(), [](const auto& p) { return p->alive(); });
    // The cached lists are pruned first, because the test reads instances that the erase below may
    // free.
    if (dead != list_.end())
        for (auto& [object, v] : members_) std::erase_if(v, [](const Instance* p) { return !p->alive(); });
    if (keep_destroyed)
        for (auto it = dead; it != list_.end(); ++it) tombstones_.push_back(std::move(*it));
    list_.erase(dead, list_.end());
}

// ---- the step ----

bool World::phase_done() {
    // Callers stop on true, as the room they were working through has been replaced.
    if (pending_room_ < 0) return false;
    change_room();
    return true;
}

void World::advance_animation() {
    each([&](Instance& p) {
        const SpriteAsset* s = assets_ ? assets_->sprite(p.sprite_index) : nullptr;
        if (!s || s->frames.empty() || p.image_speed == 0) return;
        const double n = double(s->frames.size());
        p.image_index += p.image_speed;
        bool ended = false;
        if (p.image_speed > 0 && p.image_index >= n) {
            // With 4 frames, 3.8 + 0.4 = 4.2 wraps to 0.2.
            p.image_index = std::fmod(p.image_index, n);
            ended = true;
        } else if (p.image_speed < 0 && p.image_index < 0) {
            p.image_index = std::fmod(p.image_index, n) + n;
            // With 4 frames, -0.3 becomes 3.7, but exactly -4 becomes 4, one past the end, and is
            // brought back to 0.
            if (p.image_index >= n) p.image_index -= n;
            ended = true;
        }
        // Comes last, since the handler may destroy the instance, and it sees the wrapped index.
        if (ended) p.on_animation_end();
    });
}

void World::run_alarms() {
    // All of an instance's alarms count down before any fires, so an alarm that
    // a handler sets runs its full length whatever its index.
    each([](Instance& p) {
        std::array<bool, 12> due{};
        for (int i = 0; i < 12; ++i) {
            // Zero or below is idle. An alarm of 2 drops to 1 in this step and fires in the next.
            if (p.alarm[i] <= 0) continue;
            if (--p.alarm[i] == 0) {
                p.alarm[i] = -1;
                due[i] = true;
            }
        }
        for (int i = 0; i < 12 && p.exists(); ++i)
            if (due[i] && p.alarm[i] == -1) p.on_alarm(i);  // unless a handler set it again
    });
}

void World::run_motion() {
    each([](Instance& p) {
        if (p.speed == 0 && p.gravity == 0) return;
        double hs = lengthdir_x(p.speed, p.direction), vs = lengthdir_y(p.speed, p.direction);
        if (p.gravity != 0) {
            hs += lengthdir_x(p.gravity, p.gravity_direction);
            vs += lengthdir_y(p.gravity, p.gravity_direction);
            p.speed = std::hypot(hs, vs);
            // A zero vector has no direction, so the old one is kept.
            if (p.speed != 0) p.direction = point_direction(0, 0, hs, vs);
        }
        p.x += hs;
        p.y += vs;
    });
}

void World::run_outside_view() {
    // Read once, so a handler that moves the camera does not change the test for later instances.
    const double l = camera.x, t = camera.y, r = camera.x + camera.w, b = camera.y + camera.h;
    each([&](Instance& p) {
        BBox box = bbox_of(p);
        // For a view from 0 to 400, left = 400 is outside and 399 is not. The event repeats each
        // step the instance stays out.
        if (box.right < l || box.left >= r || box.bottom < t || box.top >= b) p.on_outside_view();
    });
}

void World::run_collisions() {
    // Candidates per target object, gathered once per step.
    std::unordered_map<int, std::vector<Instance*>> by_target;
    // Copies the matches, so creations by handlers cannot disturb the loop; an instance made after
    // the gathering is not a candidate for that target this step.
    auto candidates = [&](int target) -> const std::vector<Instance*>& {
        auto it = by_target.find(target);
        if (it != by_target.end()) return it->second;
        std::vector<Instance*> v;
        first_where(target, [&](Instance& p) {
            v.push_back(&p);
            return false;
        });
        return by_target.emplace(target, std::move(v)).first->second;
    };
    each([&](Instance& a) {
        const ObjectInfo* info = objects_.info(a.object_index);
        if (!info || info->collisions.empty()) return;
        for (int target : info->collisions) {
            for (Instance* b : candidates(target)) {
                if (!a.exists()) return;
                // The gathered list can go stale within the phase; the memory behind it lasts
                // until compact.
                if (b == &a || !b->exists()) continue;
                // Boxes are computed anew for each pair because handlers may move either side.
                // Only a is told; b hears of it if its own object lists a's.
                if (touches(bbox_of(a), bbox_of(*b))) a.on_collision(*b, target);
            }
        }
    });
}

void World::run_draw() {
    if (draw_hooks.begin_frame) draw_hooks.begin_frame(*this);
    // Larger depth first; layers before instances at the same depth, then creation order.
    struct Item {
        double depth;
        int kind;
        long order;
        Instance* inst;
        const Layer* layer;
    };
    std::vector<Item> items;
    items.reserve(list_.size() + layers_.size());
    for (const auto& l : layers_) items.push_back({l.depth, 0, l.id, nullptr, &l});
    for (const auto& p : list_)
        if (p->exists() && p->visible) items.push_back({p->depth, 1, p->serial_, p.get(), nullptr});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    phase_ = Phase::draw;
    // Neighbouring layers are handed over together: layer, layer, instance, layer makes two calls,
    // with two layers and then one.
    std::vector<const Layer*> run;
    auto draw_run = [&] {
        if (!run.empty() && draw_hooks.draw_layers) draw_hooks.draw_layers(*this, run);
        run.clear();
    };
    for (const Item& it : items) {
        if (it.layer) {
            run.push_back(it.layer);
            continue;
        }
        draw_run();
        if (it.inst->exists()) it.inst->on_draw();
    }
    draw_run();
    // After a room change the rest of the frame is dropped, and items now points at layers that
    // are gone.
    if (phase_done()) return;
    phase_ = Phase::draw_gui;
    if (draw_hooks.begin_gui) draw_hooks.begin_gui(*this);
    // Gathered again, as Draw may have created instances. visible is not consulted here.
    std::vector<Instance*> gui;
    for (const auto& p : list_)
        if (p->exists()) gui.push_back(p.get());
    std::stable_sort(gui.begin(), gui.end(), [](Instance* a, Instance* b) { return a->depth > b->depth; });
    for (Instance* p : gui)
        if (p->exists()) p->on_draw_gui();
    if (draw_hooks.end_frame) draw_hooks.end_frame(*this);
    phase_done();
}

void World::step() {
    // A nested step would end in compact and could free instances the outer walk still holds.
    if (in_step_) fatal("World::step called from inside a step");
    in_step_ = true;
    ++steps_;
    if (before_step) before_step();
    // Taken before any phase moves an instance, so xprevious and yprevious hold the position at
    // the start of the step.
    each([](Instance& p) {
        p.xprevious = p.x;
        p.yprevious = p.y;
    });
    struct Run {
        Phase phase;
        void (World::*fn)();
    };
    // clang-format off
    static constexpr Run phases[] = {
        {Phase::animation, &World::advance_animation},
        {Phase::begin_step, nullptr},
        {Phase::alarms, &World::run_alarms},
        {Phase::step, nullptr},
        {Phase::motion, &World::run_motion},
        {Phase::outside_view, &World::run_outside_view},
        {Phase::collision, &World::run_collisions},
        {Phase::end_step, nullptr},
    };
    // clang-format on
    bool cut = false;
    for (const Run& r : phases) {
        phase_ = r.phase;
        if (r.fn) (this->*r.fn)();
        else if (r.phase == Phase::begin_step) each([](Instance& p) { p.on_begin_step(); });
        else if (r.phase == Phase::step) each([](Instance& p) { p.on_step(); });
        else if (r.phase == Phase::end_step) each([](Instance& p) { p.on_end_step(); });
        // A room change skips the remaining phases and the drawing, so the new room begins with a
        // whole step.
        if (phase_done()) {
            cut = true;
            break;
        }
    }
    if (!cut && drawing) run_draw();
    phase_ = Phase::none;
    // Every walk of the step is over here, so entries can leave list_.
    compact();
    in_step_ = false;
    if (after_step) after_step();
}

}  // namespace tb
