/*
 * Keeps an INI file as one string and finds entries by scanning its lines, so an edit changes a
 * single line and comments survive. On top of that sits one global open file: opening loads the
 * text, reads and writes work in memory, and closing saves if something was written. With no file
 * open, reads give the default and writes are dropped. A file that exists but could not be read
 * still opens, as an empty one, and closing then refuses to save over it. A save writes a
 * temporary file, syncs it and renames it over the target.
 */
#include "platform/ini.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tb {
namespace {

// Returns a view into the caller's characters, so it lives no longer than they do. A newline does
// not count as space here, and set() tests for line breaks separately.
std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view v) {
    // The size test keeps a lone quote character from being taken as both the opening and the
    // closing one.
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

// Scans pass the previous line's `next` until it reaches the end. If the final '\n' were missing,
// nl + 1 would wrap to 0 and the scan would start over, so whatever edits the text must keep that
// newline.
std::optional<TextLine> line_at(const std::string& text, size_t at) {
    if (at >= text.size()) return std::nullopt;
    size_t nl = text.find('\n', at);  // the text always ends in one
    return TextLine{std::string_view(text).substr(at, nl - at), nl + 1};
}

// "[name]" with anything after the ']'.
std::optional<std::string_view> header_name(std::string_view line) {
    std::string_view t = trim(line);
    if (!t.starts_with('[')) return std::nullopt;
    size_t close = t.find(']');
    // An unclosed "[name" is no header, and entry() turns it away too, so the current section
    // simply goes on.
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key, value;
};

// Splits at the first '=', so "a = b=c" gives the key "a" and the value "b=c". Both are views into
// the line.
std::optional<Entry> entry(std::string_view line) {
    std::string_view t = trim(line);
    size_t eq = t.find('=');
    if (t.starts_with(';') || t.starts_with('#') || t.starts_with('[') || eq == std::string_view::npos)
        return std::nullopt;
    return Entry{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    // The text is normalised while it is copied: "a=1\r\nb=2" is stored as "a=1\nb=2\n". Empty
    // input gives an empty text, which holds no lines at all.
    IniFile ini;
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The extra byte is for the newline that the last line may lack.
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

std::optional<IniFile::Span> IniFile::find(std::string_view section, std::string_view key) const {
    // A line such as "=5" has an empty key, which would otherwise match here.
    if (key.empty()) return std::nullopt;
    bool in_section = false;
    for (std::optional<TextLine> l = line_at(text_, 0); l; l = line_at(text_, l->next)) {
        // The line is a view into text_, so the pointer difference is its offset. Offsets are
        // handed on because set() then edits the string.
        const size_t at = size_t(l->line.data() - text_.data());
        if (auto name = header_name(l->line)) {
            // Decided afresh at each header, so a later section of the same name is searched too.
            // Entries above the first header are in no section and are not found.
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
    // find() has already parsed this same line as an entry, so the result can be dereferenced
    // without a test.
    return std::string(unquote(entry(std::string_view(text_).substr(span->at, span->size))->value));
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // Names that trimming would change are refused because find() compares trimmed names: an entry
    // written as " a" could not be found again under that name.
    if (section.empty() || key.empty() || trim(section) != section || trim(key) != key ||
        trim(value) != value || has_line_break(section) || has_line_break(key) ||
        has_line_break(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.starts_with(';') || key.starts_with('#') ||
        key.starts_with('['))
        return false;
    std::string raw = std::string(key) + "=" + std::string(value);
    if (auto span = find(section, key)) {
        // The span leaves out the '\n', so the line keeps its own ending. Spacing and quotes of
        // the old line are lost: `UP = "38"` becomes "UP=40.000000".
        text_.replace(span->at, span->size, raw);
        return true;
    }
    // After the first such section's last line that is not blank, so the blank
    // lines that part it from the next section stay after it.
    std::optional<size_t> insert;
    bool in_section = false;
    for (std::optional<TextLine> l = line_at(text_, 0); l; l = line_at(text_, l->next)) {
        if (auto name = header_name(l->line)) {
            // Once `insert` is set the first matching section has been seen, and the next header
            // ends it, even one of the same name.
            if (insert) break;
            in_section = *name == section;
            // A section without entries takes the new one right below its header.
            if (in_section) insert = l->next;
        } else if (in_section && !trim(l->line).empty()) {
            insert = l->next;
        }
    }
    // Adding y=2 to section A of "[A]\nx=1\n\n[B]\n" inserts at offset 8, after "x=1\n", and
    // leaves the blank line in front of "[B]".
    if (insert) text_.insert(*insert, raw + "\n");
    else text_.append("[" + std::string(section) + "]\n" + raw + "\n");
    return true;
}

// ---- numbers -------------------------------------------------------------

double ini_parse_real(std::string_view value) {
    // Trimmed outside and again inside the quotes, so `" 87 "` reads as 87.
    std::string_view v = trim(unquote(trim(value)));
    // std::from_chars accepts a leading '-' but no '+'.
    if (v.starts_with('+')) v.remove_prefix(1);
    double d = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::general);
    // The whole value must be used up, so "12abc" reads 0. "1e999" is out of range and also reads
    // 0, while "1e300" parses and is then held to 2^53. from_chars accepts "inf" and "nan", hence
    // the test for finite values.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d)) return 0.0;
    constexpr double limit = 9007199254740992.0;  // 2^53
    return std::clamp(d, -limit, limit);
}

std::string ini_format_real(double value) {
    if (!std::isfinite(value) || value == 0) value = 0;  // also no "-0.000000"
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so the conversion cannot run out of room.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// ---- the config directory ------------------------------------------------

namespace {
std::string g_config_dir;
}

void set_config_dir(std::string path) { g_config_dir = std::move(path); }

std::string config_dir() {
    // The folder is asked for once and then kept. If SDL gives none, the string stays empty,
    // ini_open() refuses the file, and the next call asks again.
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

// A key file holds a few hundred bytes; anything much larger is not one.
constexpr uintmax_t kMaxIniBytes = 1u << 20;

// `open` and `valid` differ after a refused file name: reads and writes then work on an empty file
// in memory, and ini_close() returns false without saving.
struct OpenIni {
    bool open = false;
    bool valid = false;        // a plain name in a known folder
    bool writable = true;      // false when the file exists but was not read
    bool dirty = false;
    std::filesystem::path path;
    IniFile ini;
};
OpenIni g_ini;

bool plain_file_name(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well. The explicit length 3
    // brings the NUL character into the set.
    return !name.empty() && name != "." && name != ".." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Without `why` the text comes from errno, so this has to run before a call that may change errno,
// such as the unlink after a failed save.
void report(const std::filesystem::path& path, const std::string& what, const char* why = nullptr) {
    std::cerr << "Tenebrix: " << what << " " << path.string() << ": " << (why ? why : std::strerror(errno)) << "\n";
}

// The file a save must replace: a symbolic link's target, so the link stays.
std::optional<std::filesystem::path> save_target(std::filesystem::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist yet is no link either and is returned as it is, so a first
        // save can create it.
        if (!std::filesystem::is_symlink(path, ec)) return path;
        std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) return std::nullopt;
        // A relative target counts from the link's own folder: /a/k.ini pointing to ../b/k.ini
        // gives /a/../b/k.ini. Links that form a loop use up the 40 hops and end in ELOOP.
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string temp_prefix(const std::filesystem::path& path) { return "." + path.filename().string() + "."; }

// Temporary files of a save that was cut short (a crash, a power cut) are
// never renamed into place; the next save clears them away.
void remove_stale_temps(const std::filesystem::path& path) {
    const std::string prefix = temp_prefix(path);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The min keeps substr from throwing on names shorter than the prefix; those fail the
        // starts_with test below.
        std::string_view rest = std::string_view(name).substr(std::min(name.size(), prefix.size()));
        // Only names with exactly six letters or digits after the prefix go on, the shape mkstemp
        // gives them, so ".keys.ini.bak" is left alone.
        if (!name.starts_with(prefix) || rest.size() != 6 ||
            !std::all_of(rest.begin(), rest.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        // A separate error code, because `ec` controls the loop and a failure on one entry must
        // not end it.
        std::error_code type_ec;
        if (it->symlink_status(type_ec).type() == std::filesystem::file_type::regular) ::unlink(it->path().c_str());
    }
}

// Replaces `path` by `text` through a temporary file in the same folder, so
// the old file stays whole until the new one is complete on disk. The new file
// keeps the old one's permissions.
bool save_atomically(const std::filesystem::path& link, const std::string& text) {
    std::error_code ec;
    std::optional<std::filesystem::path> target = save_target(link);
    if (!target) {
        report(link, "could not save");
        return false;
    }
    const std::filesystem::path& path = *target;
    // An error here is not looked at: without the folder, mkstemp fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    remove_stale_temps(path);
    if (path != link) remove_stale_temps(link);
    struct stat old{};
    // mkstemp creates files readable by their owner alone, so the mode is looked up here and
    // applied with fchmod. A new file gets 0644.
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    std::string tmp = (path.parent_path() / (temp_prefix(path) + "XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        report(path, "could not save");
        return false;
    }
    bool ok = fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        // write() may take only part of the data, so the loop goes on from `done`.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    // Synced before the rename; otherwise a power cut could leave the final name on a file whose
    // data never reached the disk.
    ok = ok && fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        report(path, "could not save");
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // A failure to sync the folder does not fail the save, as the new file is already in place.
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

// The file's text, or nothing when it is there but not to be read: then a
// message says why.
std::optional<std::string> read_key_file(const std::filesystem::path& path, const std::filesystem::file_status& status,
                                         std::error_code ec) {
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
    // Reading a file within the limit runs into its end and sets the fail bit, so only bad()
    // counts as an error and gcount() gives the true length.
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
    // Changes to the file opened before are saved first; whether that worked does not affect this
    // open.
    if (g_ini.open) ini_close();
    g_ini = OpenIni{};
    g_ini.open = true;
    std::string dir = config_dir();
    if (!plain_file_name(file) || dir.empty()) {
        std::string shown;
        for (char c : file) shown += (unsigned char)c < ' ' ? '?' : c;
        std::cerr << "Tenebrix: cannot open settings file \"" << shown << "\""
                  << (dir.empty() ? ": no settings folder" : ": not a plain file name") << "\n";
        return false;
    }
    g_ini.valid = true;
    g_ini.path = std::filesystem::path(dir) / std::string(file);
    std::error_code ec;
    auto status = std::filesystem::status(g_ini.path, ec);
    // A missing file stays writable, and the first save creates it.
    if (status.type() == std::filesystem::file_type::not_found) return true;
    // There but not read: saving over it would lose what it holds.
    std::optional<std::string> text = read_key_file(g_ini.path, status, ec);
    if (!text) {
        g_ini.writable = false;
        return true;
    }
    g_ini.ini = IniFile::parse(*text);
    return true;
}

double ini_read_real(std::string_view section, std::string_view key, double def) {
    if (!g_ini.open) return def;
    std::optional<std::string> v = g_ini.ini.value(section, key);
    // The default is for a missing entry only; one that is present but no number gives 0.
    return v ? ini_parse_real(*v) : def;
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
    if (g_ini.open && g_ini.ini.set(section, key, ini_format_real(value))) g_ini.dirty = true;
}

bool ini_close() {
    // The state is moved out and reset before anything can fail, so no file is open afterwards and
    // a failed save is not tried again.
    OpenIni closing = std::move(g_ini);
    g_ini = OpenIni{};
    if (!closing.open || !closing.valid) return false;
    if (!closing.dirty) return true;
    if (!closing.writable) {
        std::cerr << "Tenebrix: not saving " << closing.path.string() << ": it was not read\n";
        return false;
    }
    return save_atomically(closing.path, closing.ini.text());
}

}  // namespace tb
