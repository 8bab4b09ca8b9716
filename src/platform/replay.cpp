/*
 * Supplies a replay run with its input and its record. parse_input_script turns a script's text
 * into events ordered by step, so a caller can walk them once alongside the steps. parse_at_list
 * and DumpSelection::wants settle which steps are recorded, and dump_step turns the world as it
 * stands into one JSON object. The functions share no state; bad text comes back as a ParseError
 * or an empty optional.
 */
#include "platform/replay.h"
#include <algorithm>
#include <cctype>
#include <sstream>
#include "platform/parse_number.h"
#include "platform/world.h"

namespace tb {
namespace {

// toupper is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Stops at the first bad line and returns no events. The error is set on failure but not cleared
// on success, so pass it in empty: a script of nothing but comments gives an empty list too.
std::vector<InputEvent> parse_input_script(const std::string& text, std::optional<ParseError>& error) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    auto fail = [&](const std::string& msg) {
        error = ParseError{line_no, msg};
        return std::vector<InputEvent>{};
    };
    while (std::getline(in, raw)) {
        ++line_no;
        // Cut before the words are counted, so "10 Z down # jump" still has three.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() != 3) return fail("expected 'STEP WHAT ACTION', got " + std::to_string(w.size()) + " words");
        InputEvent e;
        e.line = line_no;
        if (std::optional<long> step = parse_whole<long>(w[0], 0)) e.step = *step;
        else return fail("bad step '" + w[0] + "'");
        std::string what = upper(w[1]), action = upper(w[2]);
        // The digit tells a gamepad from a key: a word such as PADX goes to the key branch below.
        if (what.rfind("PAD", 0) == 0 && what.size() > 3 && std::isdigit(static_cast<unsigned char>(what[3]))) {
            auto dot = what.find('.');
            // For "PAD11.AXIS2" the dot is at 5, so the slot is the two characters from 3, "11",
            // and the name below becomes "AXIS2".
            const std::optional<int> slot =
                parse_whole<int>(what.substr(3, dot == std::string::npos ? std::string::npos : dot - 3), 0, 11);
            if (!slot) return fail("bad gamepad slot in '" + w[1] + "'");
            e.pad = *slot;
            if (dot == std::string::npos) {
                if (action != "CONNECT" && action != "DISCONNECT")
                    return fail("a gamepad line takes connect or disconnect, not '" + w[2] + "'");
                e.kind = InputEvent::Kind::pad_connect;
                e.down = action == "CONNECT";
            } else {
                e.name = what.substr(dot + 1);
                if (e.name.rfind("AXIS", 0) == 0) {
                    e.kind = InputEvent::Kind::pad_axis;
                    const std::optional<double> value = parse_real(w[2]);
                    if (!value || *value < -1 || *value > 1)
                        return fail("an axis value lies in -1..1, not '" + w[2] + "'");
                    e.value = *value;
                } else {
                    e.kind = InputEvent::Kind::pad_button;
                    if (action != "DOWN" && action != "UP") return fail("expected down or up, not '" + w[2] + "'");
                    e.down = action == "DOWN";
                }
            }
        } else {
            e.kind = InputEvent::Kind::key;
            e.name = what;
            if (action != "DOWN" && action != "UP") return fail("expected down or up, not '" + w[2] + "'");
            e.down = action == "DOWN";
        }
        events.push_back(std::move(e));
    }
    // Must be stable: with "5 Z down", "3 X down", "5 Z up" the X comes first and Z still goes
    // down before it goes up.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.step < b.step; });
    return events;
}

bool DumpSelection::wants(long step) const {
    // A list overrides `every`. Without one, every = 3 takes steps 0, 3, 6; zero or less takes
    // none, and is tested first so that the remainder never divides by zero.
    if (!at.empty()) return std::find(at.begin(), at.end(), step) != at.end();
    return every > 0 && step % every == 0;
}

std::optional<DumpSelection> parse_at_list(const std::string& list) {
    DumpSelection sel;
    std::istringstream in(list);
    // getline yields no empty item after a final comma, so "10,20," reads as "10,20".
    for (std::string item; std::getline(in, item, ',');) {
        const std::optional<long> v = parse_whole<long>(item, 0);
        if (!v) return std::nullopt;
        sel.at.push_back(*v);
    }
    // An empty list must not get through: wants would fall back on `every`, which is 1, and record
    // every step.
    if (sel.at.empty()) return std::nullopt;
    return sel;
}

nlohmann::json dump_step(const World& world, long step, const DumpExtras& extras) {
    using nlohmann::json;
    json rec;
    rec["step"] = step;
    rec["room"] = {{"number", world.room()}, {"name", world.room_name()}};
    rec["globals"] = extras.globals;
    rec["camera"] = {{"x", world.camera.x}, {"y", world.camera.y}, {"w", world.camera.w}, {"h", world.camera.h}};
    json list = json::array();
    for (const Instance* p : world.instances()) {
        json j;
        j["id"] = p->id;
        j["object"] = world.objects().name(p->object_index);
        j["object_index"] = p->object_index;
        j["active"] = p->active();
        j["x"] = p->x;
        j["y"] = p->y;
        j["xstart"] = p->xstart;
        j["ystart"] = p->ystart;
        j["sprite_index"] = p->sprite_index;
        j["mask_index"] = p->mask_index;
        j["image_index"] = p->image_index;
        j["image_speed"] = p->image_speed;
        j["image_xscale"] = p->image_xscale;
        j["image_yscale"] = p->image_yscale;
        j["image_alpha"] = p->image_alpha;
        j["image_angle"] = p->image_angle;
        j["visible"] = p->visible;
        j["persistent"] = p->persistent;
        j["depth"] = p->depth;
        j["speed"] = p->speed;
        j["direction"] = p->direction;
        j["gravity"] = p->gravity;
        j["alarm"] = p->alarm;
        // The object's own variables join the common fields in the same JSON object, so this has
        // to come before j is moved into the list.
        VarWriter out(j);
        p->dump_vars(out);
        list.push_back(std::move(j));
    }
    rec["instances"] = std::move(list);
    rec["sounds"] = extras.sounds;
    rec["texts"] = extras.texts;
    return rec;
}

}  // namespace tb
