#include "platform/ini.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// ---- the file's text -----------------------------------------------------

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        while (raw.ends_with('\r')) raw.remove_suffix(1);  // so the text written reads back the same

        std::string_view t = trim(raw);
        if (t.starts_with('[')) {
            size_t close = t.find(']');
            if (close != std::string_view::npos) {
                ini.sections_.push_back(Section{std::string(trim(t.substr(1, close - 1))), std::string(raw), {}});
                continue;
            }
        }
        Line line{std::string(raw), {}, {}};
        size_t eq = t.find('=');
        if (!t.starts_with(';') && !t.starts_with('#') && !t.starts_with('[') && eq != std::string_view::npos) {
            line.key = trim(t.substr(0, eq));
            line.value = trim(t.substr(eq + 1));
        }
        ini.sections_.back().lines.push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!s.header.empty()) out.append(s.header).push_back('\n');
        for (const Line& l : s.lines) out.append(l.raw).push_back('\n');
    }
    return out;
}

IniFile::Line* IniFile::find(std::string_view section, std::string_view key) {
    if (key.empty()) return nullptr;
    for (Section& s : sections_) {
        if (s.header.empty() || s.name != section) continue;
        for (Line& l : s.lines)
            if (l.key == key) return &l;
    }
    return nullptr;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Line* l = const_cast<IniFile*>(this)->find(section, key);
    if (!l) return std::nullopt;
    return std::string(unquote(l->value));
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty() || trim(section) != section || trim(key) != key ||
        trim(value) != value || has_line_break(section) || has_line_break(key) ||
        has_line_break(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.starts_with(';') || key.starts_with('#') ||
        key.starts_with('['))
        return false;
    std::string raw = std::string(key) + "=" + std::string(value);
    if (Line* l = find(section, key)) {
        *l = Line{raw, std::string(key), std::string(value)};
        return true;
    }
    Line line{raw, std::string(key), std::string(value)};
    for (Section& s : sections_) {
        if (s.header.empty() || s.name != section) continue;
        // After the section's last entry, so the blank lines that part it from
        // the next section stay after it.
        auto at = s.lines.end();
        while (at != s.lines.begin() && trim((at - 1)->raw).empty()) --at;
        s.lines.insert(at, std::move(line));
        return true;
    }
    sections_.push_back(Section{std::string(section), "[" + std::string(section) + "]", {std::move(line)}});
    return true;
}

// ---- numbers -------------------------------------------------------------

double ini_parse_real(std::string_view value) {
    std::string_view v = trim(unquote(trim(value)));
    if (v.starts_with('+')) v.remove_prefix(1);
    double d = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::general);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d)) return 0.0;
    constexpr double limit = 9007199254740992.0;  // 2^53
    return std::clamp(d, -limit, limit);
}

std::string ini_format_real(double value) {
    if (!std::isfinite(value) || value == 0) value = 0;  // also no "-0.000000"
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

struct OpenIni {
    bool open = false;
    bool valid = false;        // a plain name in a known folder
    bool writable = true;      // false when the file exists but could not be read
    bool dirty = false;
    std::filesystem::path path;
    IniFile ini;
};
OpenIni g_ini;

bool plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void report(const std::filesystem::path& path, const std::string& what, const char* why = nullptr) {
    std::cerr << "Tenebrix: " << what << " " << path.string() << ": " << (why ? why : std::strerror(errno)) << "\n";
}

// Replaces `path` by `text` through a temporary file in the same folder, so
// the old file stays whole until the new one is complete on disk.
bool save_atomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string tmp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        report(path, "could not save");
        return false;
    }
    fchmod(fd, 0644);
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        report(path, "could not save");
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

bool ini_open(std::string_view file) {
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
    if (status.type() == std::filesystem::file_type::not_found) return true;
    std::ifstream in;
    if (status.type() == std::filesystem::file_type::regular) in.open(g_ini.path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        // There but unreadable: saving over it would lose what it holds.
        std::string why = ec ? ec.message() : "not a file";
        report(g_ini.path, "could not read",
               !ec && status.type() == std::filesystem::file_type::regular ? nullptr : why.c_str());
        g_ini.writable = false;
        return true;
    }
    g_ini.ini = IniFile::parse(text.str());
    return true;
}

double ini_read_real(std::string_view section, std::string_view key, double def) {
    if (!g_ini.open) return def;
    std::optional<std::string> v = g_ini.ini.value(section, key);
    return v ? ini_parse_real(*v) : def;
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
    if (g_ini.open && g_ini.ini.set(section, key, ini_format_real(value))) g_ini.dirty = true;
}

bool ini_close() {
    OpenIni closing = std::move(g_ini);
    g_ini = OpenIni{};
    if (!closing.open || !closing.valid) return false;
    if (!closing.dirty) return true;
    if (!closing.writable) {
        std::cerr << "Tenebrix: not saving " << closing.path.string() << ": it could not be read\n";
        return false;
    }
    return save_atomically(closing.path, closing.ini.text());
}

}  // namespace tb
