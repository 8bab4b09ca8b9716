/*
 * Edits INI text held as one string and, on top of that, runs the single open key file. Each
 * lookup walks the text line by line from the start, so there is no index to keep in step and
 * lines nobody touches stay as they were. ini_open loads the file into g_ini, reads and writes
 * then work in memory, and ini_close puts the text on disk if a write changed it. The names used
 * per file gather in g_used across openings, and ini_close hands them to IniFile::fitted to say
 * which entries a shortened file must hold.
 */
#include "platform/ini.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/output_file.h"
#include "platform/parse_number.h"

namespace tb {
namespace {

// The result points into the caller's text, so it lasts no longer than that text. A '\n' is not
// trimmed: lines are split before they get here, and set relies on has_line_break to refuse one.
std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Takes off one pair of quotes at most. The size check keeps a lone quote as it is, since its
// first and last character are the same one.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// ---- the file's text -----------------------------------------------------

namespace {

// One line of the text, without its '\n', and where it ends in the text.
struct TextLine {
    std::string_view line;
    size_t next;  // where the line after it starts
};

// Counts on the text being empty or ending in '\n', which parse and set keep true. Without that
// last '\n' the search would give npos, npos + 1 wraps to 0, and a loop over the lines would start
// again from the top. The view points into the text, so a change to the text ends its use.
std::optional<TextLine> line_at(const std::string& text, size_t at) {
    if (at >= text.size()) return std::nullopt;
    size_t nl = text.find('\n', at);  // the text always ends in one
    return TextLine{std::string_view(text).substr(at, nl - at), nl + 1};
}

// "[name]" with anything after the ']'.
std::optional<std::string_view> header_name(std::string_view line) {
    std::string_view t = trim(line);
    if (!t.starts_with('[')) return std::nullopt;
    // A '[' line without a ']' is no header, and entry refuses it too, so it leaves the current
    // section running. "[ A ] x" gives "A".
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key, value;
};

// Splits at the first '=', so "a=b=c" is key "a" with value "b=c". Quotes stay on the value here,
// as value and ini_parse_real take them off. A line such as "=x" comes back with an empty key,
// which find and fitted pass over.
std::optional<Entry> entry(std::string_view line) {
    std::string_view t = trim(line);
    size_t eq = t.find('=');
    if (t.starts_with(';') || t.starts_with('#') || t.starts_with('[') || eq == std::string_view::npos)
        return std::nullopt;
    return Entry{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // One byte more than the input, for the '\n' that a last line without one gains: "a=1\r\nb=2"
    // becomes "a=1\nb=2\n".
    ini.text_.reserve(text.size() + 1);
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        while (raw.ends_with('\r')) raw.remove_suffix(1);  // so the text written reads back the same
        ini.text_.append(raw).push_back('\n');
    }
    return ini;
}

std::string IniFile::text() const { return text_; }

// Gives an offset and a length, without the '\n', instead of a view, so that set can replace the
// line in the text it was found in. An empty key is turned away first because a line like "=x"
// would match it.
std::optional<IniFile::Span> IniFile::find(std::string_view section, std::string_view key) const {
    if (key.empty()) return std::nullopt;
    bool in_section = false;
    for (std::optional<TextLine> l = line_at(text_, 0); l; l = line_at(text_, l->next)) {
        const size_t at = size_t(l->line.data() - text_.data());
        if (auto name = header_name(l->line)) {
            // Set anew at each header, so a later section of the same name is searched as well,
            // and entries above the first header are never found.
            in_section = *name == section;
        } else if (in_section) {
            if (auto e = entry(l->line); e && e->key == key) return Span{at, l->line.size()};
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    auto span = find(section, key);
    if (!span) return std::nullopt;
    // find returns only lines that entry has already split, so splitting the line again cannot
    // come back empty.
    return std::string(unquote(entry(std::string_view(text_).substr(span->at, span->size))->value));
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // Refuses whatever would read back as something else: outer spaces would be trimmed off, a key
    // "a=b" would return as key "a", and a key starting with ';', '#' or '[' would not be seen as
    // an entry at all.
    if (section.empty() || key.empty() || trim(section) != section || trim(key) != key || trim(value) != value ||
        has_line_break(section) || has_line_break(key) || has_line_break(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key.starts_with(';') || key.starts_with('#') || key.starts_with('['))
        return false;
    std::string raw = std::string(key) + "=" + std::string(value);
    if (auto span = find(section, key)) {
        // The span leaves out the '\n', so the line keeps its ending. The old line's spaces and
        // quotes go: key = "1" set to 2 becomes key=2.
        text_.replace(span->at, span->size, raw);
        return true;
    }
    // After the first such section's last line that is not blank, so the blank
    // lines that part it from the next section stay after it.
    std::optional<size_t> insert;
    bool in_section = false;
    for (std::optional<TextLine> l = line_at(text_, 0); l; l = line_at(text_, l->next)) {
        if (auto name = header_name(l->line)) {
            // The next header of whatever name ends the search, so the entry lands in the first
            // matching section even when the name is repeated.
            if (insert) break;
            in_section = *name == section;
            // The place right under the header serves a section that holds no lines yet; each line
            // with text moves it down. In "[A]\nx=1\n\n[B]\n" it goes from 4 to 8, so the new
            // entry stands before the blank line.
            if (in_section) insert = l->next;
        } else if (in_section && !trim(l->line).empty()) {
            insert = l->next;
        }
    }
    if (insert) text_.insert(*insert, raw + "\n");
    else text_.append("[" + std::string(section) + "]\n" + raw + "\n");
    return true;
}

// Works in two passes: the first gathers what find would return, the second spends the byte
// budget, kept entries first. The views it gathers point into text_, which must not change
// meanwhile.
std::optional<IniFile::Fitted> IniFile::fitted(size_t limit, const Names& keep) const {
    if (text_.size() <= limit) return Fitted{text_};
    // What reads find, by section in the order the sections first appear.
    struct Line {
        std::string_view text;  // without its '\n'
        bool kept;
    };
    struct Section {
        std::string_view name;
        std::vector<Line> lines;
    };
    std::vector<Section> sections;
    std::unordered_map<std::string_view, size_t> section_at;
    std::unordered_set<std::string> found;  // "section\nkey": neither holds a line break
    std::optional<size_t> current;
    for (std::optional<TextLine> l = line_at(text_, 0); l; l = line_at(text_, l->next)) {
        if (auto name = header_name(l->line)) {
            // A repeated header leads back to the section's first place in the list, so its
            // entries are merged there.
            auto [it, added] = section_at.try_emplace(*name, sections.size());
            if (added) sections.push_back({*name, {}});
            current = it->second;
        } else if (auto e = entry(l->line); current && e && !e->key.empty()) {
            Section& s = sections[*current];
            // A second entry of the same section and key fails to insert and is dropped; reads
            // stop at the first one anyway.
            if (found.insert(std::string(s.name) + "\n" + std::string(e->key)).second)
                s.lines.push_back({l->line, keep.contains({std::string(s.name), std::string(e->key)})});
        }
    }
    // The kept entries first, with their sections' headers; then the others
    // in the order they are written out, as long as they fit.
    auto header_size = [](const Section& sec) { return sec.name.size() + 3; };
    // Bytes of the result so far. Every kept entry is counted before the others get a share, so
    // one near the end of the file cannot be crowded out by those before it.
    size_t used = 0;
    std::vector<bool> has_kept(sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
        for (const Line& l : sections[i].lines)
            if (l.kept) {
                if (!has_kept[i]) used += header_size(sections[i]);
                has_kept[i] = true;
                used += l.text.size() + 1;
            }
    if (used > limit) return std::nullopt;
    Fitted f;
    f.shortened = true;
    bool full = false;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& sec = sections[i];
        bool shown = has_kept[i];
        std::string part;
        for (const Line& l : sec.lines) {
            if (!l.kept) {
                // The first entry shown in a section also pays for the header, "[name]\n". In a
                // section "Keys" with nothing kept, "a=1" costs 4 + 7 = 11 bytes and the next such
                // entry 4.
                const size_t cost = l.text.size() + 1 + (shown ? 0 : header_size(sec));
                // Once one entry does not fit, every later one outside the kept set is cut, even a
                // shorter one that would fit. Filling the limit exactly is allowed.
                full = full || used + cost > limit;
                if (full) {
                    ++f.entries_cut;
                    continue;
                }
                used += cost;
                shown = true;
            }
            part.append(l.text).push_back('\n');
        }
        // A section left with no entries loses its header too, which matches the cost reckoned
        // above.
        if (shown) f.text.append("[").append(sec.name).append("]\n").append(part);
    }
    return f;
}

// ---- numbers -------------------------------------------------------------

double ini_parse_real(std::string_view value) {
    // Trimmed again inside the quotes, so " 5 " in quotes reads 5.
    std::string_view v = trim(unquote(trim(value)));
    if (v.starts_with('+')) v.remove_prefix(1);
    constexpr double limit = 9007199254740992.0;  // 2^53
    return std::clamp(parse_real(v).value_or(0.0), -limit, limit);
}

std::string ini_format_real(double value) {
    if (!std::isfinite(value) || value == 0) value = 0;  // also no "-0.000000"
    // Wide enough for the largest double: 309 digits, a sign, the point and six decimals make 317
    // characters. to_chars writes no closing zero, so the string's end comes from r.ptr.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// ---- the config directory ------------------------------------------------

namespace {
std::string g_config_dir;
}

void set_config_dir(std::string path) { g_config_dir = std::move(path); }

// Asks SDL once and keeps the answer. If SDL gives no folder the name stays empty, ini_open
// refuses to open, and the next call asks again. The string SDL returns belongs to the caller,
// hence the SDL_free.
std::string config_dir() {
    if (g_config_dir.empty()) {
        if (char* p = SDL_GetPrefPath("Tenebrix", "Tenebrix")) {
            g_config_dir = p;
            SDL_free(p);
        }
    }
    return g_config_dir;
}

// ---- the open file -------------------------------------------------------

namespace {

// A refused name leaves open true and valid false: reads then give their defaults, writes stay in
// memory, and ini_close returns false.
struct OpenIni {
    bool open = false;
    bool valid = false;    // a plain name in a known folder
    bool writable = true;  // false when the file exists but was not read
    bool dirty = false;
    std::filesystem::path path;
    IniFile ini;
};
OpenIni g_ini;

// The entries of each file that the program has read or written since it
// started: what a save that must shorten the file keeps.
std::map<std::string, IniFile::Names> g_used;

void used(std::string_view section, std::string_view key) {
    // The path is the key of g_used, so names are noted only once ini_open has settled on one.
    if (g_ini.valid) g_used[g_ini.path.string()].emplace(section, key);
}

bool plain_file_name(std::string_view name) {
    // The length 3 is given because the set holds a zero byte, which would otherwise end the
    // literal early. Without separators or ".." the name stays inside the config folder.
    return !name.empty() && name != "." && name != ".." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// With no `why` the reason is taken from errno, so such a call must come straight after the failed
// operation.
void report(const std::filesystem::path& path, const std::string& what, const char* why = nullptr) {
    std::cerr << "Tenebrix: " << what << " " << path.string() << ": " << (why ? why : std::strerror(errno)) << "\n";
}

// Replaces the file whole: a failed or interrupted save leaves the old one.
// The new file keeps the old one's permissions, and a link stays a link.
bool save(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // A failure here is not reported by itself; whether the save worked is decided by open, write
    // and commit, each run only if the one before succeeded.
    std::filesystem::create_directories(path.parent_path(), ec);
    OutputFile out;
    if (out.open(path, 0644) && out.write(text) && out.commit(OutputFile::Sync::to_disk)) return true;
    report(path, "could not save", out.error().c_str());
    return false;
}

// The file's text, or nothing when it is there but not to be read: then a
// message says why.
std::optional<std::string> read_key_file(const std::filesystem::path& path, const std::filesystem::file_status& status,
                                         std::error_code ec) {
    // A folder, pipe or device of that name is refused before it is opened, as opening a pipe
    // could wait without end.
    if (ec || status.type() != std::filesystem::file_type::regular) {
        std::string why = ec ? ec.message() : "not a file";
        report(path, "could not read", why.c_str());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        report(path, "could not read");
        return std::nullopt;
    }
    // Read one byte past the limit, so a file that grows meanwhile is still caught.
    std::string text(size_t(kMaxIniBytes) + 1, '\0');
    // Reading a file shorter than the buffer sets the stream's fail and end flags in the normal
    // case, so the check below is bad(), and gcount gives the true length.
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) {
        report(path, "could not read");
        return std::nullopt;
    }
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxIniBytes) {
        report(path, "not reading",
               "it is larger than the 1 MiB a key file may hold; the default keys are used and it is left as it is");
        return std::nullopt;
    }
    return text;
}

}  // namespace

bool ini_open(std::string_view file) {
    // Closing first saves what was written to the earlier file, which the reset below would drop.
    if (g_ini.open) ini_close();
    g_ini = OpenIni{};
    g_ini.open = true;
    std::string dir = config_dir();
    if (!plain_file_name(file) || dir.empty()) {
        std::string shown;
        // Control characters become '?' so the name cannot break up the message. The cast keeps
        // bytes from 0x80 up, as in UTF-8 names, from counting as negative where char is signed.
        for (char c : file) shown += (unsigned char)c < ' ' ? '?' : c;
        std::cerr << "Tenebrix: cannot open settings file \"" << shown << "\""
                  << (dir.empty() ? ": no settings folder" : ": not a plain file name") << "\n";
        return false;
    }
    g_ini.valid = true;
    g_ini.path = std::filesystem::path(dir) / std::string(file);
    std::error_code ec;
    auto status = std::filesystem::status(g_ini.path, ec);
    // Tested before ec is looked at, since a missing file may set ec as well. The file counts as
    // empty and writable, and the first save creates it.
    if (status.type() == std::filesystem::file_type::not_found) return true;
    // There but not read: saving over it would lose what it holds.
    std::optional<std::string> text = read_key_file(g_ini.path, status, ec);
    if (!text) {
        // Still a success for the caller: the game runs on its defaults and its writes stay in
        // memory, but ini_close will not save them.
        g_ini.writable = false;
        return true;
    }
    g_ini.ini = IniFile::parse(*text);
    return true;
}

double ini_read_real(std::string_view section, std::string_view key, double def) {
    if (!g_ini.open) return def;
    // Noted before the lookup, so a key the file lacks is on record too; a name without an entry
    // costs fitted nothing.
    used(section, key);
    std::optional<std::string> v = g_ini.ini.value(section, key);
    // The default stands in for a missing entry only. One that is there but holds no number reads
    // 0.
    return v ? ini_parse_real(*v) : def;
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
    // Stores six decimals, so a later read returns the rounded number. A name that set refuses
    // leaves the file unchanged and not dirty.
    if (g_ini.open && g_ini.ini.set(section, key, ini_format_real(value))) {
        g_ini.dirty = true;
        used(section, key);
    }
}

bool ini_close() {
    // The state is moved out and reset before the checks, so the file ends up closed on every
    // path, also when the save fails.
    OpenIni closing = std::move(g_ini);
    g_ini = OpenIni{};
    if (!closing.open || !closing.valid) return false;
    if (!closing.dirty) return true;
    if (!closing.writable) {
        std::cerr << "Tenebrix: not saving " << closing.path.string() << ": it was not read\n";
        return false;
    }
    // The keep list holds the names from earlier openings as well, so an entry read once since the
    // start survives a shortening done by a later write.
    std::optional<IniFile::Fitted> fit = closing.ini.fitted(kMaxIniBytes, g_used[closing.path.string()]);
    if (!fit) {
        report(closing.path, "not saving", "the keys alone would outgrow the 1 MiB a key file may hold");
        return false;
    }
    if (fit->shortened) {
        const std::string why =
            "it would outgrow the 1 MiB a key file may hold, so only its sections and entries are kept" +
            (fit->entries_cut
                 ? ", the keys and as many others as fit (" + std::to_string(fit->entries_cut) + " entries left out)"
                 : std::string());
        report(closing.path, "shortening", why.c_str());
    }
    return save(closing.path, fit->text);
}

}  // namespace tb
