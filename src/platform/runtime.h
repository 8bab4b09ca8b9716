// The runner's services, reached by the built-in functions the game calls.
// One Runtime is current at a time; tests make their own and make it current.
#pragma once

namespace tb {

struct Assets;
class World;
class Renderer;
class Mixer;
class InputDevices;

struct Runtime {
    Assets* assets = nullptr;
    World* world = nullptr;
    Renderer* renderer = nullptr;
    Mixer* mixer = nullptr;
    InputDevices* input = nullptr;
    bool headless = true;
};

// The current runtime. Never null: a default, empty one exists before any is set.
Runtime& runtime();
void set_runtime(Runtime* rt);  // nullptr restores the default

// Makes a runtime current for a scope (tests, the replay driver).
class RuntimeScope {
public:
    explicit RuntimeScope(Runtime& rt);
    ~RuntimeScope();
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;

private:
    Runtime* prev_;
};

}  // namespace tb
