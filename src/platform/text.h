// Fonts loaded with font_add and the text they render. Glyphs come out as hard
// pixels (no anti-aliasing): the game's fonts are bitmap fonts drawn at integer
// scales, and a soft edge would blur them.
#pragma once
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/error.h"

namespace tb {

// A font file that is missing or is no font. The message names the file.
class FontError : public RunnerError {
public:
    using RunnerError::RunnerError;
};

enum class FontId : int { none = -1 };

class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Opens a font file; a relative name is looked up in the font folder. For bitmap fonts size picks the strike and is
    // clamped to the ones the file holds, as FreeType's fixed sizes are not point sizes. Throws FontError naming the
    // file when it cannot be opened.
    FontId add(const std::string& file, int size);

    bool valid(FontId font) const;
    // One line of text in white on transparent, alpha 0 or 255 only. Empty for
    // an empty string or an unknown font.
    Image render(FontId font, const std::string& utf8) const;
    bool has_glyph(FontId font, char32_t c) const;
    int line_height(FontId font) const;

    // The folder relative names are looked up in; empty (the default): the
    // executable's folder, the game's own, or else the data folder, where an
    // installed game keeps them.
    void set_folder(const std::string& dir) { folder_ = dir; }
    void set_data_folder(const std::string& dir) { data_folder_ = dir; }
    std::string path_of(const std::string& file) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string folder_, data_folder_;
};

}  // namespace tb
