// Loads the game's data folder (see data/README.md) into Assets.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/code_asset.h"

namespace tb {

struct LoadError {
    std::string file;     // the file at fault, as a path under the data folder
    std::string message;  // what is wrong with it
    std::string what() const { return file + ": " + message; }
};

struct LoadOptions {
    // Off: PNGs are checked by their headers only (size against the manifest) and
    // SpriteAsset::frames stay empty. For linting the data quickly.
    bool decode_images = true;
    // Off: sounds are checked by their headers only (format, channels, rate) and
    // SoundAsset::samples stay empty. On, music in Ogg Vorbis is streamed
    // (SoundAsset::stream) and the rest decoded.
    bool decode_sounds = true;
};

// `text` as one line of valid UTF-8 for a message: line breaks, control characters
// and bytes that are no UTF-8 escaped (\n, \x1B, \xFF), a long text cut short.
std::string message_line(std::string_view text);

// Loads everything from data_dir. On success fills `out` and returns nothing; on
// the first fault returns it and leaves `out` untouched. Never throws on bad data.
std::optional<LoadError> load_assets(const std::string& data_dir, Assets& out, const LoadOptions& opts = {});

// The assets the game's code uses, by kind.
struct CodeAssets {
    std::span<const CodeAsset> objects, sprites, sounds, rooms;
};

// The first asset of `code` that `assets` lacks or holds under another number,
// as a fault of its manifest; nothing when the data has them all.
std::optional<LoadError> check_code_assets(const Assets& assets, const CodeAssets& code);

}  // namespace tb
