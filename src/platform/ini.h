// INI files: the parser and writer, and the built-ins the game calls on its
// key file. The file lives in the config directory and is named without a
// folder; one file is open at a time.
//
// Reading: "[SECTION]" headers and "key=value" entries, spaces around names
// and values ignored, values optionally in double quotes; blank lines, ';' and
// '#' comments and anything else are kept as they are but mean nothing.
// Writing keeps every other line of the file, and a save replaces the file
// atomically, so a failed or interrupted save leaves the old file whole.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class IniFile {
public:
    static IniFile parse(std::string_view text);
    std::string text() const;

    // The first entry named `key` in a section named `section` (names are
    // case-sensitive; repeated sections are searched in file order).
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces that entry's value, else adds the entry to the first such
    // section, else adds the section at the end. Names that cannot be written
    // back as they are (line breaks, '=' in a key, ']' in a section) are refused.
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // Entries by section and key.
    using Names = std::set<std::pair<std::string, std::string>>;
    // The text in at most `limit` bytes, so that a file saved never outgrows
    // what a read accepts. The whole text when it fits; else only what reads
    // find: each section once, holding the first entry of each name in it,
    // without comments, blank lines or other text. The entries named in `keep`
    // always stay; of the others, those that do not fit are cut from the end.
    // Nothing when the entries to keep alone do not fit.
    struct Fitted {
        std::string text;
        bool shortened = false;  // only what reads find
        size_t entries_cut = 0;  // entries a read would have found
    };
    std::optional<Fitted> fitted(size_t limit, const Names& keep) const;

private:
    // Where an entry's line lies in the text.
    struct Span {
        size_t at, size;
    };
    std::optional<Span> find(std::string_view section, std::string_view key) const;
    // The whole file as read, each line ended by '\n': the file costs its own size.
    std::string text_;
};

// A key file's size limit: a larger file is neither read nor saved over, and
// a save writes no more.
inline constexpr size_t kMaxIniBytes = size_t(1) << 20;

// A stored value as a number: locale-independent decimal; anything that is no
// finite number reads 0, and magnitudes are held within ±2^53 so that every
// result converts to a whole number safely.
double ini_parse_real(std::string_view value);
// Six decimals, as the key file stores codes ("87.000000").
std::string ini_format_real(double value);

// Where ini_open finds its files: set_config_dir (the replay driver's
// --config-dir), else the user's preference folder for the game.
void set_config_dir(std::string path);
std::string config_dir();

// False when the name is not a plain file name; a missing file opens empty.
bool ini_open(std::string_view file);
double ini_read_real(std::string_view section, std::string_view key, double def);
void ini_write_real(std::string_view section, std::string_view key, double value);
// Saves when something was written. False when the save failed (the old file
// is then untouched and a message names it) or nothing valid was open. A file
// that would outgrow kMaxIniBytes is saved as IniFile::fitted makes it,
// keeping every entry of it the program has read or written (its bindings),
// and a message says so.
bool ini_close();

}  // namespace tb
