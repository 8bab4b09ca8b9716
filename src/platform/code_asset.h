// An asset the game's code knows by name and number: tb/asset_ids.h, generated
// from data/ when the game is built, lists them all (tb::code_assets).
#pragma once

namespace tb {

struct CodeAsset {
    const char* name;
    int number;
};

}  // namespace tb
