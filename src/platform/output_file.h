// Files written whole or not at all: the key file's saves, the replay
// driver's dumps and pictures.
//
// The bytes go to a temporary file beside the file, which replaces it only
// once every byte is written; a failure, or an OutputFile dropped or left open
// when the program exits, removes the temporary and leaves the file as it was.
// A symbolic link is kept and its target replaced, keeping the target's
// permissions. A file that exists but is no regular file (a pipe, a terminal,
// /dev/null) cannot be replaced and is written in place.
//
// Under a file-size limit (ulimit -f) a write past it fails as an error
// (EFBIG); it does not end the program.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // A new file gets `new_file_mode`, else what the umask leaves of 0666.
    // False when the temporary cannot be made (see error()).
    bool open(const std::filesystem::path& path, std::optional<mode_t> new_file_mode = std::nullopt);
    bool write(std::string_view bytes);
    enum class Sync { none, to_disk };
    // Puts the file in place: false, with the temporary removed, when any
    // write failed or the file cannot be completed.
    bool commit(Sync sync = Sync::none);
    // Why the last call failed, as the system said it.
    const std::string& error() const { return error_; }

private:
    bool flush();
    bool fail(std::string why);
    void discard();

    int fd_ = -1;
    std::filesystem::path target_, temp_;  // temp_ empty: written in place
    std::string pending_;                  // small writes gathered into large ones
    bool failed_ = false;
    std::string error_;
};

// Writes `bytes` as the whole of `path`; the reason in `why` when it cannot.
bool write_whole_file(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

// Whether `name` is a temporary of an OutputFile for the file named `of`.
// No person would choose such a name, so one found in a folder is what a
// write cut short (a crash, a kill, a power cut) left, and OutputFile::open
// removes those of the file it replaces.
bool is_output_temporary(std::string_view name, std::string_view of);

}  // namespace tb
