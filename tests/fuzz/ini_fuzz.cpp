// Feeds arbitrary bytes to the INI parser as a key file and checks that what
// it writes back reads back the same, that numbers read are always safe, and
// that a file cut to a size limit keeps what it must and nothing it changed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tb::IniFile ini = tb::IniFile::parse(text);

    std::string once = ini.text();
    if (tb::IniFile::parse(once).text() != once) std::abort();

    double v = tb::ini_parse_real(text.substr(0, 64));
    if (!std::isfinite(v) || std::fabs(v) > 9007199254740992.0) std::abort();

    // Names taken from the input: a written entry must read back as written,
    // and the rest of the file must keep its meaning.
    size_t cut = text.find('\x01');
    std::string_view section = text.substr(0, std::min(cut, size_t(12)));
    std::string_view key = cut == std::string_view::npos ? std::string_view("UP") : text.substr(cut + 1, 12);
    std::string value = tb::ini_format_real(v);
    std::optional<std::string> other = ini.value("PADS", "JUMP");
    const bool wrote = ini.set(section, key, value);
    if (wrote) {
        tb::IniFile back = tb::IniFile::parse(ini.text());
        if (back.value(section, key) != value) std::abort();
        if (!(section == "PADS" && key == "JUMP") && back.value("PADS", "JUMP") != other) std::abort();
        other = back.value("PADS", "JUMP");
    }

    // Cut to a limit taken from the input: never more than the limit, what is
    // kept always there, and what stays reads as before.
    const size_t limit = size == 0 ? 0 : ini.text().size() * (data[size - 1] % 5) / 4;
    tb::IniFile::Names keep;
    if (wrote) keep.emplace(std::string(section), std::string(key));
    std::optional<tb::IniFile::Fitted> fit = ini.fitted(limit, keep);
    if (!fit) {
        if (!wrote) std::abort();  // with nothing to keep, something always fits
        return 0;
    }
    if (fit->text.size() > limit || fit->shortened != (ini.text().size() > limit)) std::abort();
    tb::IniFile back = tb::IniFile::parse(fit->text);
    if (back.text() != fit->text) std::abort();
    if (wrote && back.value(section, key) != value) std::abort();
    if (std::optional<std::string> jump = back.value("PADS", "JUMP"); jump && jump != other) std::abort();
    if (std::optional<std::string> up = back.value("KEYS", "UP"); up && up != ini.value("KEYS", "UP")) std::abort();
    return 0;
}
