/*
 * Turns the flat list of object definitions, plus the registered C++ classes, into a table with
 * resolved inheritance, and answers name and number lookups on it. build() feeds each definition
 * through add() and ends in finish(), which checks the parent chains, then numbers the tree and
 * passes factories and collision targets down it. Both report a problem as text, an empty string
 * meaning success. Changes to the table renew its serial, by which ObjectLookup knows that a
 * cached number is out of date.
 */
#include "platform/object_table.h"
#include <algorithm>
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/parent_chains.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb {

// Built on first use, so static initialisers in other translation units may call it whatever order
// they run in.
ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(ClassEntry entry) { entries_.push_back(std::move(entry)); }

// Points into entries_, so don't hold the result across an add().
const ClassEntry* ClassRegistry::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// One counter for the whole process, starting at 1: two tables never draw the same value, even if
// one is later built at the other's address.
std::uint64_t ObjectTable::Serial::next() {
    static std::uint64_t serial = 0;
    return ++serial;
}

void ObjectTable::add(ObjectInfo info, std::vector<std::string> collision_names) {
    serial_.renew();
    int n = info.number;
    if (n < 0) fatal("object '" + info.name + "' has a negative number");
    if (n >= int(objects_.size())) {
        // Numbers may leave gaps; finish() recognises a gap because the slot's number differs from
        // its index.
        objects_.resize(n + 1);
        pending_collisions_.resize(n + 1);
    }
    // Must come before the move below, which empties info.name.
    names_[info.name] = n;
    objects_[n] = std::move(info);
    pending_collisions_[n] = std::move(collision_names);
}

int ObjectTable::find(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

const std::string& ObjectTable::name(int number) const {
    static const std::string unknown = "<unknown>";
    const ObjectInfo* o = info(number);
    return o ? o->name : unknown;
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
            // Looks the parent up by position in defs, while finish() takes it as an object
            // number, so the two must agree. A root gives "", which its class must also name as
            // parent.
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
    auto exists = [&](int o) { return objects_[size_t(o)].number == o; };
    // Has to pass before the walk: a missing parent could index outside the vectors, and objects
    // in a loop hang from no root, so they would never be reached.
    if (ChainFault f = first_broken_chain(n, exists, [&](int o) { return objects_[size_t(o)].parent; })) {
        const std::string& name = objects_[size_t(f.object)].name;
        return f.kind == ChainFault::Kind::loop ? "object " + name + " is its own ancestor"
                                                : "object " + name + " has a parent that does not exist";
    }
    // Parents first (a walk down the tree from each root, in number order): an object
    // without code runs its nearest ancestor's, and collision events are inherited.
    std::vector<std::vector<int>> children(static_cast<size_t>(n));
    std::vector<int> stack;
    for (int o = n - 1; o >= 0; --o) {
        if (!exists(o)) continue;
        if (objects_[size_t(o)].parent < 0) stack.push_back(o);
        else children[size_t(objects_[size_t(o)].parent)].push_back(o);
    }
    std::vector<int> order;
    while (!stack.empty()) {
        const int o = stack.back();
        stack.pop_back();
        order.push_back(o);
        stack.insert(stack.end(), children[size_t(o)].begin(), children[size_t(o)].end());  // last number first out
    }
    // A run is an object's own position in the walk and that of its last descendant. With roots 0
    // and 3, and 1 and 2 under 0, the order is 0, 1, 2, 3 and object 0 gets {0, 2}, object 1 {1,
    // 1}.
    runs_.assign(size_t(n), Run{});
    for (size_t i = 0; i < order.size(); ++i) runs_[size_t(order[i])] = Run{int(i), int(i)};
    for (size_t i = order.size(); i-- > 0;) {  // children before parents: each run reaches its last descendant
        const int p = objects_[size_t(order[i])].parent;
        if (p >= 0) runs_[size_t(p)].last = std::max(runs_[size_t(p)].last, runs_[size_t(order[i])].last);
    }
    for (int o : order) {
        ObjectInfo& info = objects_[size_t(o)];
        std::vector<int> targets;
        if (info.parent >= 0) {
            const ObjectInfo& p = objects_[size_t(info.parent)];
            if (!info.factory) info.factory = p.factory;
            // The parent came earlier in order, so its list is already complete with its own
            // ancestors' targets. Inheriting {5} and naming 5 and 7 gives {5, 7}.
            targets = p.collisions;
        }
        for (const auto& name : pending_collisions_[size_t(o)]) {
            int t = find(name);
            if (t < 0) return "object " + info.name + " handles collisions with unknown object '" + name + "'";
            if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
        }
        info.collisions = std::move(targets);
    }
    return {};
}

// The name is read only when the serial has changed, so one ObjectLookup must always be asked for
// the same name.
int ObjectLookup::number(const char* name) {
    World* w = runtime().world;
    if (!w) fatal(std::string("no world to look up object ") + name);
    const ObjectTable& t = w->objects();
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
