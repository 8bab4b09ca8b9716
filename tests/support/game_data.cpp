/*
 * Reads the source tree's data folder into one of two separate function statics, chosen by the
 * flag; each is filled on its first request and then shared by reference.
 */
#include "support/game_data.h"
#include <stdexcept>
#include <string>
#include "platform/assets_load.h"

namespace tb::test {

namespace {

Assets load(bool with_images) {
    Assets a;
    LoadOptions opts;
    opts.decode_images = with_images;
    opts.decode_sounds = false;
    // Throwing leaves the caller's static unset, so a later call loads again.
    if (auto err = load_assets(std::string(TENEBRIX_SOURCE_DIR) + "/data", a, opts))
        throw std::runtime_error(err->what());
    return a;
}

}  // namespace

const Assets& game_data(bool with_images) {
    if (with_images) {
        static const Assets pictures = load(true);
        return pictures;
    }
    static const Assets tables = load(false);
    return tables;
}

}  // namespace tb::test
