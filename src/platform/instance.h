// An instance of an object: the runner's built-in variables and the events it
// can receive. An object with code is a C++ class deriving, like its parent in
// the object table, from Instance; a child that extends a parent's handler
// calls Parent::on_<event>() first.
#pragma once
#include <array>
#include <string>
#include <nlohmann/json.hpp>

namespace tb {

inline constexpr int noone = -4;  // "no instance"
inline constexpr int all = -3;    // every instance, in queries
inline constexpr int first_instance_id = 100001;

class World;

// Writes an instance's own variables, by their design names, for the replay dump.
class VarWriter {
public:
    explicit VarWriter(nlohmann::json& out) : out_(out) {}
    template <class T>
    VarWriter& operator()(const char* name, const T& value) {
        out_[name] = value;
        return *this;
    }

private:
    nlohmann::json& out_;
};

// Bounding box in room pixels, edges inclusive.
struct BBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool valid = false;  // false for an instance with neither sprite nor mask
};

class Instance {
public:
    // Set on every object class by TB_OBJECT; the root has no name.
    static constexpr const char* object_name = "";

    Instance() { alarm.fill(-1); }
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Identity.
    int id = noone;
    int object_index = -1;

    // Position and motion.
    double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    double speed = 0, direction = 0, gravity = 0, gravity_direction = 270;

    // Drawing and collision.
    double depth = 0;
    bool visible = true;
    bool persistent = false;
    int sprite_index = -1;
    int mask_index = -1;  // -1: the sprite is the mask
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_alpha = 1, image_angle = 0;
    int image_blend = 0xFFFFFF;

    std::array<int, 12> alarm;  // counts down by one each step; fires on reaching 0

    // Events. Each does nothing unless the object defines it; Draw draws the instance itself.
    virtual void on_create() {}
    virtual void on_begin_step() {}
    virtual void on_alarm(int index) {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_gui() {}
    virtual void on_user_event(int number) {}
    // Raised once per collision target the object declared (target is that object's number).
    virtual void on_collision(Instance& other, int target) {}
    virtual void on_animation_end() {}
    virtual void on_outside_view() {}
    virtual void on_room_start() {}
    virtual void on_clean_up() {}
    // A placed instance's creation code calling its init with one value; false
    // for an object that has no such init.
    virtual bool init_from_room(double value) { return false; }

    // The object's own variables for the replay dump; a child calls its parent's first.
    virtual void dump_vars(VarWriter& out) const {}

    void event_user(int number) { on_user_event(number); }
    void draw_self();

    // False once destroyed; a destroyed instance receives no further event.
    bool alive() const { return !destroyed_; }
    bool active() const { return active_; }
    bool exists() const { return !destroyed_ && active_; }
    bool is(int object) const;  // this object or one of its descendants

    BBox bbox() const;
    double bbox_left() const { return bbox().left; }
    double bbox_right() const { return bbox().right; }
    double bbox_top() const { return bbox().top; }
    double bbox_bottom() const { return bbox().bottom; }

    World& world() const { return *world_; }

private:
    friend class World;
    World* world_ = nullptr;
    bool destroyed_ = false;
    bool active_ = true;
    long serial_ = 0;  // creation order
};

}  // namespace tb
