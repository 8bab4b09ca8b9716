// Checks the game's own data folder: that it loads, and that its object table
// and rooms hold together the way the game's code relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets_load.h"
#include "platform/engine.h"
#include "support/files.h"
#include "support/programs.h"
#include "tb/asset_ids.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Both tests start from this folder. The first loads it where it stands and hands the result to
// lint, which compares names, numbers, parents and room contents with what the code expects. The
// second never writes here: it copies the folder, spoils one manifest at a time in the copy, and
// expects loading to succeed but check_code_assets to report the disagreement in exact words.
const fs::path kData = fs::path(TENEBRIX_SOURCE_DIR) / "data";

// The checks below treat a negative result as a name the table does not hold.
int object(const Assets& a, const std::string& name) { return Assets::number_of(a.object_numbers, name); }

// The structure the game's code takes for granted.
void lint(const Assets& a) {
    // Numbers the game's code addresses objects and rooms by.
    // clang-format off
    const std::vector<std::pair<const char*, int>> objects = {
        {"o_pausable", 54}, {"o_hitbox_e", 55}, {"o_hitbox_p", 59}, {"o_enemy", 65}, {"o_wall", 67},
        {"o_bullet_e", 38}, {"o_bullet_p", 138}, {"o_plat", 127}, {"o_stage", 84}, {"o_player", 118},
        {"o_corvel", 167}, {"o_corvel2", 131}, {"o_game", 137}, {"o_input", 157}, {"o_audio", 77}, {"o_view", 144}};
    // clang-format on
    for (auto [name, number] : objects) EXPECT_EQ(object(a, name), number) << name;
    std::vector<std::pair<std::string, int>> rooms = {{"r_title", 2}, {"r_cutscene", 3}, {"r_end", 22}};
    const char* sections[] = {"0a", "0b", "0c", "1a", "1b", "1c", "1d", "2a", "2b",
                              "2c", "2d", "3a", "3b", "3c", "3d", "4a", "4b", "4c"};
    // Stage rooms are numbered without a gap in the order listed: i = 0 gives r_stage0a number 4
    // and i = 17 gives r_stage4c number 21, right before r_end at 22. A new section means changing
    // the list, the count 18 and the 4 to 21 range tested further down.
    for (int i = 0; i < 18; ++i) rooms.emplace_back(std::string("r_stage") + sections[i], 4 + i);
    for (auto& [name, number] : rooms) EXPECT_EQ(Assets::number_of(a.room_numbers, name), number) << name;

    // Parents.
    const int pausable = object(a, "o_pausable");
    EXPECT_TRUE(a.object_is(object(a, "o_wall"), object(a, "o_plat"))) << "walls must also land falling actors";
    EXPECT_TRUE(a.object_is(object(a, "o_corvel2"), object(a, "o_corvel")));
    EXPECT_TRUE(a.object_is(object(a, "o_corvel"), object(a, "o_player")));
    // Everything in play freezes during the pause; the controllers that run the
    // pause, and the screens outside play, do not.
    const std::set<std::string> unpaused = {"o_game", "o_input", "o_audio", "o_view",
                                            "o_logo", "o_title", "o_end",   "o_cutscene"};
    // The base is left out because it cannot be its own child: o_stage1a belongs to the o_stage
    // family, o_stage does not.
    auto family = [&](const ObjectDef& o, const char* base) { return o.name.starts_with(base) && o.name != base; };
    for (const ObjectDef& o : a.objects) {
        // Entries with a negative number are passed over, as they are for rooms below.
        if (o.number < 0 || o.number == pausable) continue;
        // The equality works both ways: an object not listed must descend from o_pausable, and a
        // listed one must not. A new object that should keep running during the pause has to be
        // added to the set.
        EXPECT_EQ(a.object_is(o.number, pausable), !unpaused.count(o.name)) << o.name;
        if (family(o, "o_stage")) {
            // Stricter than the other families: o_stage must be the direct parent, where object_is
            // also accepts a more distant ancestor.
            EXPECT_EQ(a.object(o.parent)->name, "o_stage") << o.name;
        }
        if (family(o, "o_enemy")) {
            EXPECT_TRUE(a.object_is(o.number, object(a, "o_enemy"))) << o.name;
        }
        if (family(o, "o_blt_p")) {
            // Here the prefix and the parent's name differ: o_blt_p objects descend from
            // o_bullet_p.
            EXPECT_TRUE(a.object_is(o.number, object(a, "o_bullet_p"))) << o.name;
        }
        if (family(o, "o_plat")) {
            EXPECT_TRUE(a.object_is(o.number, object(a, "o_plat"))) << o.name;
        }
    }
    // No later room places these again, so they have to survive every room change.
    for (const char* name : {"o_game", "o_input", "o_audio", "o_view"})
        EXPECT_TRUE(a.object(object(a, name))->persistent) << name;

    // Rooms.
    const RoomAsset* logo = a.room(a.first_room);
    // A failed ASSERT leaves only lint, not the calling test; it is needed here because the
    // pointer is used right after.
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->name, "r_logo");
    ASSERT_FALSE(logo->instances.empty());
    EXPECT_EQ(logo->instances.front().object, "o_logo") << "the game starts with the logo";
    int views = 0;
    for (const RoomAsset& r : a.rooms) {
        if (r.number < 0) continue;
        int sections_here = 0;
        for (const PlacedInstance& p : r.instances) {
            int n = object(a, p.object);
            ASSERT_GE(n, 0) << r.name << ": " << p.object;
            views += p.object == "o_view";
            EXPECT_NE(p.object, "o_game") << r.name << ": controllers are made by o_logo";
            EXPECT_NE(p.object, "o_input") << r.name;
            EXPECT_NE(p.object, "o_audio") << r.name;
            if (a.object_is(n, object(a, "o_stage"))) {
                ++sections_here;
                EXPECT_NE(p.object, "o_stage") << r.name << ": the stage controller is only a parent";
                if (r.name.starts_with("r_stage")) {
                    // Dropping the seven characters of "r_stage" leaves the section, so r_stage2b
                    // must hold o_stage2b.
                    EXPECT_EQ(p.object, "o_stage" + r.name.substr(7)) << r.name;
                }
            }
        }
        // The sandbox is a gameplay room too, outside the chain.
        bool gameplay = (r.number >= 4 && r.number <= 21) || r.name == "r_sandbox";
        // Exactly one controller: a gameplay room with none or two fails, and so does any other
        // room that has one.
        EXPECT_EQ(sections_here, gameplay ? 1 : 0) << r.name;
    }
    EXPECT_EQ(views, 1) << "the persistent o_view is placed once, in the first room";
    for (auto [room, obj] : {std::pair{"r_title", "o_title"}, {"r_cutscene", "o_cutscene"}, {"r_end", "o_end"}}) {
        const RoomAsset* r = a.room(Assets::number_of(a.room_numbers, room));
        ASSERT_TRUE(r) << room;
        EXPECT_TRUE(std::any_of(r->instances.begin(), r->instances.end(), [&](auto& p) { return p.object == obj; }))
            << room << " holds " << obj;
    }
}

TEST(AllGameData, LoadsAndLints) {
    if (!fs::exists(kData / "sprites/sprites.json")) GTEST_SKIP() << "data/sprites/sprites.json is not there yet";
    Assets a;
    // Sounds by their headers only: decoded, the music alone would take hundreds of megabytes.
    auto err = load_assets(kData.string(), a, LoadOptions{true, false});
    // Stops here on a fault, so that lint does not add misleading failures from half-loaded
    // tables.
    ASSERT_FALSE(err) << err->what();
    lint(a);
}

// The numbers built into the code come from data/ as it was at the build; data that
// has since changed under them stops start-up, naming the manifest and the entry.
TEST(AllGameData, StartUpRefusesDataThatDisagreesWithTheCode) {
    using nlohmann::json;
    const test::TempDir scratch("tenebrix-code-numbers");
    const fs::path dir = scratch.path() / "data";
    fs::copy(kData, dir, fs::copy_options::recursive);
    auto read = [&](const char* rel) { return json::parse(std::ifstream(dir / rel)); };
    // The return type is spelled out so that the caller gets a reference into the document; a
    // plain lambda would return a copy and the edits would be lost.
    auto entry = [](json& doc, const char* key, const std::string& name) -> json& {
        for (json& e : doc[key])
            if (e["name"] == name) return e;
        // The failure is recorded, and the document itself is returned only because a reference
        // must be.
        ADD_FAILURE() << name << " is not in the game's data";
        return doc;
    };
    auto without = [](json& doc, const char* key, const std::string& name) {
        auto& list = doc[key];
        list.erase(std::remove_if(list.begin(), list.end(), [&](const json& e) { return e["name"] == name; }),
                   list.end());
    };
    struct Case {
        const char* what;
        const char* manifest;
        std::function<void(json&)> spoil;
        std::string message;  // empty: the data still agrees with the code
    };
    // Taken from the code's own table, so the sound cases keep working when its first entry
    // changes.
    const std::string first_sound = code_assets::sounds.at(0).name;
    // clang-format off
    const Case cases[] = {
        {"title and end rooms swapped", "rooms/rooms.json",
         [&](json& d) { entry(d, "rooms", "r_title")["number"] = 22, entry(d, "rooms", "r_end")["number"] = 2; },
         "room \"r_title\" is number 22, but the game's code uses it as number 2"},
        {"no cut-scene room", "rooms/rooms.json", [&](json& d) { without(d, "rooms", "r_cutscene"); },
         "room \"r_cutscene\" is missing; the game's code uses it as number 3"},
        {"hero mask renumbered", "sprites/sprites.json", [&](json& d) { entry(d, "sprites", "spr_mask_hero")["number"] = 9999; },
         "sprite \"spr_mask_hero\" is number 9999, but the game's code uses it as number 156"},
        {"no title name", "sprites/sprites.json", [&](json& d) { without(d, "sprites", "spr_title_name"); },
         "sprite \"spr_title_name\" is missing; the game's code uses it as number 23"},
        {"a sprite renamed", "sprites/sprites.json", [&](json& d) { entry(d, "sprites", "spr_title_mark")["name"] = "spr_title_mork"; },
         "sprite \"spr_title_mark\" is missing; the game's code uses it as number 41"},
        {"no sounds", "sounds/sounds.json", [](json& d) { d["sounds"] = json::array(); },
         "sound \"" + first_sound + "\" is missing; the game's code uses it as number " +
             std::to_string(code_assets::sounds.at(0).number)},
        {"wall renumbered", "objects.json", [&](json& d) { entry(d, "objects", "o_wall")["number"] = 9000; },
         "object \"o_wall\" is number 9000, but the game's code uses it as number 67"},
        {"a sound the code does not know", "sounds/sounds.json",
         [&](json& d) { d["sounds"].push_back({{"number", 999}, {"name", "snd_extra"}, {"file", entry(d, "sounds", first_sound)["file"]}}); },
         ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back at the end of the round, so each case differs from good data by its own change
        // alone.
        const json saved = read(c.manifest);
        json spoilt = saved;
        c.spoil(spoilt);
        test::write_file(dir / c.manifest, spoilt.dump());
        Assets a;
        auto err = load_assets(dir.string(), a, LoadOptions{false, false});
        // Spoilt data must still load; the disagreement is for check_code_assets to find.
        ASSERT_FALSE(err) << err->what();
        err = check_code_assets(a, built_in_assets());
        if (c.message.empty()) {
            EXPECT_FALSE(err) << err->what();
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->file, c.manifest);
            // With the rooms swapped both entries are wrong, yet only r_title's message is
            // expected: one fault is reported, not a list.
            EXPECT_EQ(err->message, c.message);
        }
        // Matched by the case's label, so the two texts must change together.
        if (std::string(c.what) == "title and end rooms swapped") {  // and so the game does not start
            // Has to run before the manifest is restored below, since the program reads the same
            // scratch folder.
            const test::Ran r = test::run_program("tenebrix-replay", "--steps 1 --data-dir " + dir.string());
            EXPECT_TRUE(test::exited_with(r, 2)) << r.out;
            // The fault must be the whole output, with its file, relative to the data folder,
            // joined to the full path.
            EXPECT_EQ(r.out, "tenebrix-replay: " + (dir / err->file).string() + ": " + err->message + "\n");
        }
        test::write_file(dir / c.manifest, saved.dump());
    }
}

}  // namespace
}  // namespace tb
