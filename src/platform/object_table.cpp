/*
 * Holds the objects' numbers, parents, inherited code and collision targets. Classes register in
 * one global registry; build() joins them by name with the data's definitions through add(), and
 * finish() turns parent links into an ancestry matrix and hands factories and targets down from
 * parent to child. Adding and finishing both renew the table's serial, by which ObjectLookup knows
 * that a remembered number is out of date. Collision targets and is_a() can be used once finish()
 * has succeeded.
 */
#include "platform/object_table.h"
#include <algorithm>
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb {

// A local static is built on first use, so classes may register from other files' static
// initialisers in whatever order those run.
ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(ClassEntry entry) { entries_.push_back(std::move(entry)); }

// The pointer refers into the vector, so a later add() may invalidate it.
const ClassEntry* ClassRegistry::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::uint64_t ObjectTable::Serial::next() {
    static std::uint64_t serial = 0;
    // Starts at 1, leaving 0 for an ObjectLookup that has looked up nothing yet.
    return ++serial;
}

void ObjectTable::add(ObjectInfo info, std::vector<std::string> collision_names) {
    serial_.renew();
    int n = info.number;
    if (n < 0) fatal("object '" + info.name + "' has a negative number");
    // Numbers may leave gaps: the filler entries keep number -1, which info() and finish() treat
    // as no object.
    if (n >= int(objects_.size())) {
        objects_.resize(n + 1);
        pending_collisions_.resize(n + 1);
    }
    // Indexed before info is moved from, while its name is still there.
    names_[info.name] = n;
    objects_[n] = std::move(info);
    pending_collisions_[n] = std::move(collision_names);
}

int ObjectTable::find(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

const std::string& ObjectTable::name(int number) const {
    // Static, because the function returns a reference.
    static const std::string unknown = "<unknown>";
    const ObjectInfo* o = info(number);
    return o ? o->name : unknown;
}

bool ObjectTable::is_a(int object, int ancestor) const {
    // Negative ancestors, such as noone and all, match nothing.
    if (object < 0 || object >= int(ancestry_.size()) || ancestor < 0) return false;
    const auto& row = ancestry_[object];
    return ancestor < int(row.size()) && row[ancestor];
}

std::string ObjectTable::build(const std::vector<ObjectDef>& defs, const ClassRegistry& classes) {
    for (const auto& d : defs) {
        if (d.number < 0) continue;
        ObjectInfo info;
        info.number = d.number;
        info.name = d.name;
        info.parent = d.parent;
        info.sprite = d.sprite;
        info.mask = d.mask;
        info.depth = d.depth;
        info.visible = d.visible;
        info.persistent = d.persistent;
        std::vector<std::string> collisions;
        if (const ClassEntry* c = classes.find(d.name)) {
            // The parent's number serves as an index into defs, so entry i has to describe object
            // i.
            std::string data_parent = d.parent >= 0 && d.parent < int(defs.size()) ? defs[d.parent].name : "";
            if (c->parent != data_parent)
                return "object " + d.name + ": its code derives from '" + c->parent +
                       "' but the object data gives parent '" + data_parent + "'";
            info.factory = c->factory;
            collisions = c->collisions;
        }
        add(std::move(info), std::move(collisions));
    }
    for (size_t i = 0; i < classes.entries().size(); ++i) {
        const ClassEntry& c = classes.entries()[i];
        if (find(c.name) < 0) return "object " + c.name + " has code but no entry in the object data";
        for (size_t j = i + 1; j < classes.entries().size(); ++j)
            if (classes.entries()[j].name == c.name) return "object " + c.name + " has code registered twice";
    }
    return finish();
}

std::string ObjectTable::finish() {
    serial_.renew();
    const int n = int(objects_.size());
    ancestry_.assign(n, std::vector<bool>(n, false));
    // Walk each object's parent chain; a chain longer than the table is a cycle.
    for (int o = 0; o < n; ++o) {
        if (objects_[o].number != o) continue;
        int cur = o, guard = 0;
        while (cur >= 0) {
            if (cur >= n || objects_[cur].number != cur)
                return "object " + objects_[o].name + " has a parent that does not exist";
            if (++guard > n) return "object " + objects_[o].name + " is its own ancestor";
            ancestry_[o][cur] = true;
            cur = objects_[cur].parent;
        }
    }
    // Parents first: an object without code runs its nearest ancestor's, and
    // collision events are inherited.
    std::vector<int> order;
    for (int o = 0; o < n; ++o)
        if (objects_[o].number == o) order.push_back(o);
    // Ends for every object because the loop above has ruled out cycles and missing parents.
    auto depth_of = [&](int o) { int d = 0; for (int c = objects_[o].parent; c >= 0; c = objects_[c].parent) ++d; return d; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth_of(a) < depth_of(b); });
    for (int o : order) {
        ObjectInfo& info = objects_[o];
        std::vector<int> targets;
        if (info.parent >= 0) {
            const ObjectInfo& p = objects_[info.parent];
            // The parent comes earlier in order, so its factory and targets are final; an object
            // with no coded ancestor keeps an empty factory.
            if (!info.factory) info.factory = p.factory;
            targets = p.collisions;
        }
        for (const auto& name : pending_collisions_[o]) {
            int t = find(name);
            if (t < 0) return "object " + info.name + " handles collisions with unknown object '" + name + "'";
            // A target that is also inherited is kept once.
            if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
        }
        info.collisions = std::move(targets);
    }
    return {};
}

int ObjectLookup::number(const char* name) {
    World* w = runtime().world;
    if (!w) fatal(std::string("no world to look up object ") + name);
    const ObjectTable& t = w->objects();
    // A table swapped or changed since the last call has another serial, so the name is looked up
    // afresh.
    if (t.serial() != serial_) {
        number_ = object_number(name);
        serial_ = t.serial();
    }
    return number_;
}

int object_number(const char* name) {
    World* w = runtime().world;
    if (!w) fatal(std::string("no world to look up object ") + name);
    int n = w->objects().find(name);
    if (n < 0) fatal(std::string("object ") + name + " does not exist");
    return n;
}

}  // namespace tb
