// The object table: every object's number, name, parent and defaults, and
// the C++ class that carries its code. The data gives numbers, parents and
// defaults; each class registers itself by name with its collision targets.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/instance.h"

namespace tb {

struct ObjectDef;

using InstanceFactory = std::function<std::unique_ptr<Instance>()>;

// A class with code, as registered at start-up by TB_REGISTER_OBJECT.
struct ClassEntry {
    std::string name;
    std::string parent;  // C++ base class's object name, "" for none
    InstanceFactory factory;
    std::vector<std::string> collisions;  // objects whose collision events it handles
};

class ClassRegistry {
public:
    static ClassRegistry& global();
    void add(ClassEntry entry);
    const ClassEntry* find(const std::string& name) const;
    const std::vector<ClassEntry>& entries() const { return entries_; }

private:
    std::vector<ClassEntry> entries_;
};

struct ObjectInfo {
    int number = -1;
    std::string name;
    int parent = -1;
    int sprite = -1, mask = -1;
    double depth = 0;
    bool visible = true, persistent = false;
    InstanceFactory factory;      // own class, or the nearest ancestor's
    std::vector<int> collisions;  // targets, own and inherited
};

class ObjectTable {
public:
    // Differs between tables, and changes whenever this one does.
    std::uint64_t serial() const { return serial_.value(); }

    // Adds an object; `collisions` are names, resolved by finish().
    void add(ObjectInfo info, std::vector<std::string> collision_names = {});
    // Builds the object table from the data's definitions and the registered classes.
    // Returns an error message, empty on success.
    std::string build(const std::vector<ObjectDef>& defs, const ClassRegistry& classes);
    // Resolves parents' factories and collisions; checks for cycles. Error or empty.
    std::string finish();

    const ObjectInfo* info(int number) const {
        return number >= 0 && number < int(objects_.size()) && objects_[number].number == number ? &objects_[number]
                                                                                                 : nullptr;
    }
    int find(const std::string& name) const;  // -1 when unknown
    const std::string& name(int number) const;
    bool is_a(int object, int ancestor) const {
        if (object < 0 || ancestor < 0 || object >= int(runs_.size()) || ancestor >= int(runs_.size())) return false;
        const Run& a = runs_[size_t(ancestor)];
        const int at = runs_[size_t(object)].first;
        return at >= a.first && at <= a.last;
    }
    int size() const { return int(objects_.size()); }

private:
    std::vector<ObjectInfo> objects_;
    std::unordered_map<std::string, int> names_;
    std::vector<std::vector<std::string>> pending_collisions_;
    // Ancestry as places in a walk of the family tree, parents before children:
    // an object's descendants follow it in one run, so o is a or descends from a
    // when o's place lies in a's run. One entry per number, however deep the tree.
    struct Run {
        int first = -1, last = -2;  // numbers that are no object: an empty run, and no place
    };
    std::vector<Run> runs_;
    // A number no table has had before: a copy takes a new one, as does a change.
    class Serial {
    public:
        Serial() : value_(next()) {}
        Serial(const Serial&) : value_(next()) {}
        Serial& operator=(const Serial&) {
            renew();
            return *this;
        }
        void renew() { value_ = next(); }
        std::uint64_t value() const { return value_; }

    private:
        static std::uint64_t next();
        std::uint64_t value_;
    };
    Serial serial_;
};

// One name's number, remembered for the table it was found in.
class ObjectLookup {
public:
    int number(const char* name);

private:
    std::uint64_t serial_ = 0;
    int number_ = -1;
};

// Looks up an object's number in the current world's table.
int object_number(const char* name);

// A class's object number, looked up once per table.
template <class T>
int object_of() {
    static ObjectLookup cache;
    return cache.number(T::object_name);
}

}  // namespace tb

// In a class body: names the object and its parent class.
#define TB_OBJECT(Name, ParentClass)                                     \
public:                                                                  \
    using Parent = ParentClass;                                          \
    static constexpr const char* object_name = #Name;                    \
    static constexpr const char* parent_name = ParentClass::object_name; \
                                                                         \
private:

// At namespace scope in the class's .cpp: registers it with its collision targets.
#define TB_REGISTER_OBJECT(Class, ...)                                                                  \
    namespace {                                                                                         \
    const bool registered_##Class = [] {                                                                \
        ::tb::ClassRegistry::global().add({Class::object_name, Class::parent_name,                      \
                                           [] { return std::unique_ptr<::tb::Instance>(new Class()); }, \
                                           std::vector<std::string>{__VA_ARGS__}});                     \
        return true;                                                                                    \
    }();                                                                                                \
    }
