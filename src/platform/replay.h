// The replay driver's pieces: timed input scripts and the per-step JSON dump.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace tb {

class World;

// One line of an input script. Takes effect before Begin Step of its step.
struct InputEvent {
    enum class Kind { key, pad_button, pad_axis, pad_connect };
    long step = 0;
    Kind kind = Kind::key;
    int pad = 0;        // gamepad slot for pad events
    std::string name;   // key name, button name or "AXISn"
    bool down = false;  // key / button / connect
    double value = 0;   // axis value
    int line = 0;
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Parses "STEP KEY down|up", "STEP PADn.BUTTON down|up", "STEP PADn.AXISk VALUE",
// "STEP PADn connect|disconnect"; '#' starts a comment. Events come out sorted by
// step, keeping file order within a step.
std::vector<InputEvent> parse_input_script(const std::string& text, std::optional<ParseError>& error);

// Which steps are dumped: all, every K-th, or a list.
struct DumpSelection {
    long every = 1;
    std::vector<long> at;  // when non-empty, only these
    bool wants(long step) const;
};
std::optional<DumpSelection> parse_at_list(const std::string& list);

// Builds one dump record of the world at the end of a step.
struct DumpExtras {
    nlohmann::json globals = nlohmann::json::object();
    nlohmann::json sounds = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::array();
};
nlohmann::json dump_step(const World& world, long step, const DumpExtras& extras);

}  // namespace tb
