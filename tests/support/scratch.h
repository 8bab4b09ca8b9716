// Scratch folders for tests and the whole-game checks, so nothing they write
// lands in the player's own key-file folder or beside the sources.
#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/ini.h"

namespace tb::test {

// A fresh folder under the system's temporary folder, removed with its contents.
// Tests run in parallel processes, so the name is made unique by mkdtemp.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tenebrix-test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot make a scratch folder " + tmpl + ": " + std::strerror(errno));
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A scratch folder where ini_open finds the key file, for worlds without an engine.
struct ConfigDir : TempDir {
    ConfigDir() : TempDir("tenebrix-cfg") { set_config_dir(str()); }
    std::filesystem::path file() const { return path() / "Tenebrix.cfg"; }
};

}  // namespace tb::test
