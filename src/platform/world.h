// The world: the instances of the current room, the step with its phases, room
// changes, collisions and view 0. Destruction and room changes are requests
// honoured at safe points, never in the middle of walking the instance list.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/instance.h"
#include "platform/object_table.h"
#include "platform/random.h"

namespace tb {

struct Assets;
struct RoomAsset;
struct PlacedInstance;

struct Camera {
    double x = 0, y = 0, w = 400, h = 240;
};

struct Layer {
    int id = 0;
    std::string name;
    double depth = 0;
    double x = 0, y = 0;
    const void* source = nullptr;  // the room asset's layer it came from
};

// What the world asks of the drawing side; bound by the engine, empty in plain tests.
struct DrawHooks {
    std::function<void(const World&)> begin_frame;  // clear, set view 0
    // Layers that follow one another in depth order with no instance drawn between them.
    std::function<void(const World&, std::span<const Layer* const>)> draw_layers;
    std::function<void(const World&)> begin_gui;
    std::function<void(const World&)> end_frame;
};

class World {
public:
    enum class Phase {
        none,
        animation,
        begin_step,
        alarms,
        step,
        motion,
        outside_view,
        collision,
        end_step,
        draw,
        draw_gui,
        room_change
    };

    World(const ObjectTable& objects, const Assets* assets = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const ObjectTable& objects() const { return objects_; }
    const Assets* assets() const { return assets_; }

    // Instances.
    Instance* create(int object, double x, double y);  // default depth
    Instance* create_depth(int object, double x, double y, double depth);
    // As a room places it: its scale and angle set before its Create runs.
    Instance* create_placed(int object, const PlacedInstance& placed);
    void destroy(Instance& inst);
    Instance* get(int id) const;  // existing (alive, active) or null
    // An instance id or an object number (descendants count) or `all`.
    bool exists(int object_or_id) const;
    int count(int object_or_id) const;
    Instance* find(int object_or_id, int n) const;  // n-th in creation order
    // Runs f on every existing instance of the object (or the one instance); instances
    // created meanwhile are not visited, destroyed ones are skipped.
    void with(int object_or_id, const std::function<void(Instance&)>& f);
    void deactivate_object(int object);
    void activate_all();

    // Collision queries. Boxes and rectangles touch when their edges do; a point
    // meets a box over the whole of its last pixel column and row.
    Instance* collision_rectangle(double x1, double y1, double x2, double y2, int object_or_id,
                                  const Instance* exclude) const;
    Instance* collision_point(double px, double py, int object_or_id, const Instance* exclude) const;
    bool place_meeting(const Instance& self, double px, double py, int object_or_id) const;
    bool position_meeting(double px, double py, int object_or_id) const {
        return collision_point(px, py, object_or_id, nullptr) != nullptr;
    }
    BBox bbox_of(const Instance& inst) const;
    BBox bbox_at(const Instance& inst, double px, double py) const;

    // Rooms.
    void start(int first_room);  // enter the first room
    void room_goto(int room);    // request
    // An instance as a room's data places it: its scale and angle before its
    // Create, then its creation code. Null when its Create destroyed it.
    Instance* place(const PlacedInstance& placed, int index = -1);
    bool room_change_pending() const { return pending_room_ >= 0; }
    int room() const { return room_; }
    long rooms_entered() const { return rooms_entered_; }  // counts replays of a room too
    const std::string& room_name() const { return room_name_; }
    double room_width() const { return room_width_; }
    double room_height() const { return room_height_; }
    const std::vector<Layer>& layers() const { return layers_; }
    Layer* layer(int id);
    int layer_get_id(const std::string& name) const;  // -1 when none

    // The step.
    void step();
    long steps() const { return steps_; }
    Phase phase() const { return phase_; }

    // View 0.
    Camera camera;
    bool view_enabled = true;
    bool view_visible = true;

    // Tests set this for every world they make: destroyed instances then stay as
    // tombstones (destroyed, out of every query) until the world ends, so a test may
    // still read what it held. Play and the soak free them at the end of the step.
    static inline bool keep_destroyed = false;

    Random rng;
    std::optional<uint64_t> fixed_seed;  // set: randomize() reseeds with it
    DrawHooks draw_hooks;
    bool drawing = true;                // false skips Draw and Draw GUI (benchmarks)
    std::function<void()> before_step;  // input latch, audio bookkeeping
    std::function<void()> after_step;

    // State that belongs to one world but is defined by the game (its globals):
    // made on first use, gone with the world.
    template <class T>
    T& extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Every instance alive now, in creation order (active or not).
    std::vector<Instance*> instances() const;

private:
    template <class F>
    void each(F&& f);  // existing instances at call time
    // The first existing instance a query by object_or_id finds, in creation order,
    // for which pred holds; null when none.
    template <class F>
    Instance* first_where(int object_or_id, F&& pred) const;
    // The broad phase of every query by object: the instances alive of the object
    // and its descendants, in creation order (destroyed ones until the step ends).
    // Made when the object is first asked about and kept up as instances come and
    // go, so a query visits only what it may find, however full the room.
    const std::vector<Instance*>& members(int object) const;
    void advance_animation();
    void run_alarms();
    void run_motion();
    void run_outside_view();
    void run_collisions();
    void run_draw();
    void change_room();
    void load_room(int room);
    void compact();
    Instance* make(int object, double x, double y, double depth, bool default_depth,
                   const PlacedInstance* placed = nullptr);
    bool phase_done();  // true when a room change cuts the step short

    const ObjectTable& objects_;
    const Assets* assets_;
    std::vector<std::unique_ptr<Instance>> list_;
    std::vector<std::unique_ptr<Instance>> tombstones_;
    std::unordered_map<int, Instance*> by_id_;
    mutable std::unordered_map<int, std::vector<Instance*>> members_;
    int next_id_ = first_instance_id;
    long next_serial_ = 0;
    long steps_ = 0;
    Phase phase_ = Phase::none;
    int room_ = -1;
    long rooms_entered_ = 0;
    int pending_room_ = -1;
    std::string room_name_;
    double room_width_ = 400, room_height_ = 240;
    std::vector<Layer> layers_;
    bool in_step_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
};

}  // namespace tb
