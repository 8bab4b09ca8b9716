// Plays a room's walkthrough (data/rooms/routes.json) with a hero: walks, jumps,
// drops, dashes and wall kicks as a player would press them, one step at a
// time, and checks after every step that the hero is still in play and not
// inside a wall, and at every phase mark that the section has got there.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "stage_world.h"

namespace tb::stagetest {

// The walkthroughs, by room name.
const nlohmann::json& room_routes();

class Pilot {
public:
    // Flies player 0's hero in a running world; `press` gives it this step's
    // controls before each step.
    Pilot(World& world, std::function<void(const Controls&)> press);

    // Plays every command; returns an empty string, or what went wrong and where.
    std::string fly(const nlohmann::json& route);
    // Prints every step's controls and the hero's state (TENEBRIX_ROUTE_TRACE=1 sets it).
    bool trace = false;
    // Every position the hero stood at when a phase mark was reached, by mark.
    const std::vector<std::pair<int, std::pair<double, double>>>& marks() const { return marks_; }

private:
    World& world_;
    std::function<void(const Controls&)> press_;
    std::vector<std::pair<int, std::pair<double, double>>> marks_;
    long steps_ = 0;
    Controls last_;

    Actor* hero() const;
    bool grounded() const;
    bool touching_wall_ahead() const;
    // One step with these controls; an error when the hero is gone or stuck in a wall.
    std::string step(const Controls& c);
    std::string walk(double x);
    std::string air(double x, double top, int delay, int dash_at, bool kick);
    std::string phase(int k);
    std::string where() const;
};

}  // namespace tb::stagetest
