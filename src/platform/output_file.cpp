/*
 * Buffers bytes, writes them to a descriptor and, for a regular or new file, renames a temporary
 * over the target. Calls run open, any number of writes, then commit; the first failure is
 * remembered and makes the rest return false. An empty temp_ marks writing in place, which skips
 * the rename and the cleanup. A process-wide set of temporary paths, shared by every OutputFile,
 * is emptied by an exit handler, while leftovers of a killed run are recognised by name and
 * removed by a later open of the same file.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <utility>

namespace tb {
namespace {

namespace fs = std::filesystem;

// ".NAME~tenebrix-temp~" and six letters or digits.
constexpr std::string_view kMark = "~tenebrix-temp~";
// is_output_temporary checks this length and the alphabet below, so changing either leaves
// temporaries from earlier runs unrecognised.
constexpr size_t kRandomChars = 6;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Gathered writes go out in blocks of this size.
constexpr size_t kBlock = 64 * 1024;

std::string temporary_prefix(std::string_view of) { return "." + std::string(of) + std::string(kMark); }

std::string random_chars() {
    static std::mutex m;
    static std::mt19937_64 gen{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
    std::lock_guard lock(m);
    std::string s;
    for (size_t i = 0; i < kRandomChars; ++i) s += kAlphabet[gen() % kAlphabet.size()];
    return s;
}

// Temporaries not yet in place: an exit on a fatal error (std::exit from a
// program's own error path) removes them. Never destroyed, so files closed by
// static destructors still find it.
class Unfinished {
public:
    static Unfinished& get() {
        static Unfinished* u = [] {
            auto* made = new Unfinished;
            // Registered once, with the first temporary; by the time it runs, get() returns the
            // finished object.
            std::atexit([] { get().remove_all(); });
            return made;
        }();
        return *u;
    }
    void add(const fs::path& p) {
        std::lock_guard lock(m_);
        paths_.insert(p.string());
    }
    void forget(const fs::path& p) {
        std::lock_guard lock(m_);
        paths_.erase(p.string());
    }

private:
    void remove_all() {
        std::lock_guard lock(m_);
        for (const std::string& p : paths_) ::unlink(p.c_str());
        paths_.clear();
    }
    std::mutex m_;
    std::set<std::string> paths_;
};

// Writing past a file-size limit raises SIGXFSZ, whose default action ends the
// program before write() can return EFBIG; ignored while our writes run.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction saved_ {};
};

// The file a write must replace: a symbolic link's target, so the link stays.
std::optional<fs::path> link_target(fs::path path) {
    // The bound ends a loop such as a -> b -> a. A path that does not exist is no symlink and
    // comes back as it is, so open can create it.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        fs::path to = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        // A relative link counts from the link's own folder: /a/l holding ../b/f gives /a/../b/f.
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    errno = ELOOP;
    return std::nullopt;
}

void remove_stale_temporaries(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string of = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!is_output_temporary(it->path().filename().string(), of)) continue;
        std::error_code type_ec;
        // symlink_status does not follow links, so a link or folder with a matching name is left
        // alone.
        if (it->symlink_status(type_ec).type() == fs::file_type::regular) ::unlink(it->path().c_str());
    }
}

}  // namespace

// For "save.dat" the prefix has 1 + 8 + 15 = 24 characters, so a match has exactly 30.
bool is_output_temporary(std::string_view name, std::string_view of) {
    const std::string prefix = temporary_prefix(of);
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kRandomChars) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](char c) { return kAlphabet.find(c) != std::string_view::npos; });
}

OutputFile::~OutputFile() { discard(); }

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        // The source is left with no descriptor and an empty temp_, so its destructor neither
        // closes nor unlinks what now belongs here.
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, {});
        pending_ = std::move(other.pending_);
        failed_ = other.failed_;
        error_ = std::move(other.error_);
    }
    return *this;
}

// Keeps the first reason: a write after a failed open still reports why the open failed, not "not
// open". Returns false so callers can return it directly.
bool OutputFile::fail(std::string why) {
    if (!failed_) error_ = std::move(why);
    failed_ = true;
    return false;
}

// Works in any state, and leaves failed_ and error_ alone so the reason can still be read
// afterwards.
void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        Unfinished::get().forget(temp_);
        temp_.clear();
    }
    pending_.clear();
}

bool OutputFile::open(const fs::path& path, std::optional<mode_t> new_file_mode) {
    discard();
    failed_ = false;
    error_.clear();
    std::optional<fs::path> target = link_target(path);
    if (!target) return fail(std::strerror(errno));
    target_ = *target;

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // temp_ stays empty here, which tells commit there is nothing to rename. A folder also
        // comes this way and fails to open for writing.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ >= 0 || fail(std::strerror(errno));
    }

    // Must come before the new temporary is made, whose name would match too. A link and its
    // target may differ in folder and name, so both are swept.
    remove_stale_temporaries(path);
    if (target_ != path) remove_stale_temporaries(target_);
    const std::string prefix = temporary_prefix(target_.filename().string());
    for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
        // In the target's own folder, so the rename stays within one filesystem.
        temp_ = target_.parent_path() / (prefix + random_chars());
        // 0666 less the umask, as any new file.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors would repeat.
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int err = errno;
        temp_.clear();
        return fail(std::strerror(err));
    }
    Unfinished::get().add(temp_);
    // An existing file's permission bits win over new_file_mode: st_mode 0100640 gives 0640.
    // fchmod is not subject to the umask.
    const std::optional<mode_t> mode = exists ? std::optional<mode_t>(old.st_mode & 07777) : new_file_mode;
    if (mode && ::fchmod(fd_, *mode) != 0) {
        // Records the reason first, as the close and unlink in discard may change errno.
        fail(std::strerror(errno));
        discard();
        return false;
    }
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return fail("not open");
    if (failed_) return false;
    pending_.append(bytes);
    // True may mean the bytes are only held: 65535 stay in memory, one more sends the whole block.
    // A late error can thus surface in a later write or in commit.
    return pending_.size() < kBlock || flush();
}

bool OutputFile::flush() {
    FileSizeSignalIgnored ignored;
    // write may take part of the bytes: with 60000 of 100000 taken, the next round sends the
    // remaining 40000. A result of 0 counts as failure, or the loop might never end.
    for (size_t done = 0; done < pending_.size();) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? std::strerror(errno) : "nothing was written");
        done += size_t(n);
    }
    pending_.clear();
    return true;
}

bool OutputFile::commit(Sync sync) {
    if (fd_ < 0) return fail("not open");
    const bool replacing = !temp_.empty();
    bool ok = !failed_ && flush();
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents. Files written in place are not synced, as a pipe or terminal would
    // refuse.
    if (ok && replacing && sync == Sync::to_disk && ::fsync(fd_) != 0) ok = fail(std::strerror(errno));
    // Closes even after a failure, and clears fd_ first so discard cannot close the number again.
    // close can itself report a failed write.
    if (::close(std::exchange(fd_, -1)) != 0 && ok) ok = fail(std::strerror(errno));
    if (ok && replacing && std::rename(temp_.c_str(), target_.c_str()) != 0) ok = fail(std::strerror(errno));
    if (!ok) {
        discard();
        return false;
    }
    if (replacing) {
        // The temporary's name is gone after the rename; forgetting it keeps the destructor and
        // the exit handler from unlinking that path.
        Unfinished::get().forget(temp_);
        temp_.clear();
        if (sync == Sync::to_disk) {
            // Makes the rename itself durable.
            const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // A failure here does not change the result, since the file is already in place.
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
    }
    return true;
}

bool write_whole_file(const fs::path& path, std::string_view bytes, std::string* why) {
    OutputFile out;
    // Stops at the first step that fails. The default Sync::none means success does not promise
    // the bytes are on disk yet.
    const bool ok = out.open(path) && out.write(bytes) && out.commit();
    if (!ok && why) *why = out.error();
    return ok;
}

}  // namespace tb
