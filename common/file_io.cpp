#include "common/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kBlock = std::size_t{1} << 16;

std::string TooLarge(const fs::path& path, std::uintmax_t limit) {
    return "cannot read " + PathText(path) + ": it is larger than " + std::to_string(limit) +
           " bytes";
}

// A name no other write uses: the target's name, a random part and the suffix.
fs::path TemporaryName(const fs::path& target) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string part;
    for (int i = 0; i < 12; ++i) {
        part += kDigits[random() % 16];
    }
    const std::string name = TemporaryPrefix(target) + part + std::string(kTemporarySuffix);
    return target.parent_path() / fs::path(std::u8string(name.begin(), name.end()));
}

// Removes the temporary files of earlier writes of the target that did not finish.
void RemoveLeftovers(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::u8string name = it->path().filename().u8string();
        const std::string text(name.begin(), name.end());
        if (text.starts_with(prefix) && text.ends_with(kTemporarySuffix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);  // a link is removed, never its target
        }
    }
}

#ifndef _WIN32

std::string SystemError(int code) {
    return std::generic_category().message(code);
}

// Writes every byte, going on after interruptions and short writes.
bool WriteAll(int fd, std::string_view bytes, int& code) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the bytes to the open file with the owner and mode of `like` (when given) and
// flushes them to disk. Returns 0 or the error number.
int FillFile(int fd, std::string_view bytes, const struct stat* like) {
    int code = 0;
    if (!WriteAll(fd, bytes, code)) {
        return code;
    }
    if (like != nullptr) {
        // The owner first: a change of owner may clear set-id bits that the mode then restores.
        if (::fchown(fd, like->st_uid, like->st_gid) != 0) {
            // Not allowed for this user: the file keeps the writer's owner.
        }
        if (::fchmod(fd, like->st_mode & 07777) != 0) {
            return errno;
        }
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// Creates the file exclusively with the bytes on disk. Returns 0 or the error number.
int CreateWithBytes(const fs::path& path, std::string_view bytes, mode_t mode,
                    const struct stat* like) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        return errno;
    }
    int code = FillFile(fd, bytes, like);
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    if (code != 0) {
        ::unlink(path.c_str());
    }
    return code;
}

// The bytes in an unnamed file of the folder (O_TMPFILE), flushed to disk: its descriptor.
// -1 with `code` 0 when the folder's file system has no unnamed files; -1 with `code` set when
// the write failed (nothing is left behind either way).
int UnnamedWithBytes(const fs::path& folder, std::string_view bytes, mode_t mode,
                     const struct stat* like, int& code) {
    code = 0;
#ifdef O_TMPFILE
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    code = FillFile(fd, bytes, like);
    if (code != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    (void)folder, (void)bytes, (void)mode, (void)like;
    return -1;
#endif
}

// Gives an unnamed file the name (never replacing anything). Returns 0 or the error number.
int NameUnnamed(int fd, const fs::path& path) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    // Without the capability AT_EMPTY_PATH needs, the file's entry in /proc names it.
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

enum class UnnamedWrite { Done, Failed, Unsupported };

// The bytes written to an unnamed file in the target's folder and only then given a temporary
// name and renamed over the target: a write killed or failing before that (nearly all of its
// time) leaves no file behind. Unsupported when the folder's file system has no unnamed files
// or the file cannot be named; the caller then writes through a named temporary file.
UnnamedWrite WriteThroughUnnamedFile(const fs::path& target, std::string_view bytes, mode_t mode,
                                     const struct stat* like, int& code) {
    const int fd = UnnamedWithBytes(target.parent_path(), bytes, mode, like, code);
    if (fd < 0) {
        return code != 0 ? UnnamedWrite::Failed : UnnamedWrite::Unsupported;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = TemporaryName(target);
        const int linkCode = NameUnnamed(fd, temporary);
        if (linkCode == EEXIST) {
            continue;
        }
        ::close(fd);
        if (linkCode != 0) {
            return UnnamedWrite::Unsupported;
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            code = errno;
            ::unlink(temporary.c_str());
            return UnnamedWrite::Failed;
        }
        return UnnamedWrite::Done;
    }
    ::close(fd);
    return UnnamedWrite::Unsupported;
}

void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // some file systems cannot sync a folder; the rename stands either way
        ::close(fd);
    }
}

#endif

}  // namespace

std::string PathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string TemporaryPrefix(const fs::path& target) {
    const std::u8string name = target.filename().u8string();
    return std::string(name.begin(), name.end()) + ".tw-";
}

Result<fs::path> FinalTarget(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error) {
            return current;
        }
        const fs::path link = fs::read_symlink(current, error);
        if (error) {
            return Failure{"cannot follow the link " + PathText(current) + ": " + error.message()};
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return Failure{"cannot follow the link " + PathText(path) + ": too many links"};
}

#ifndef _WIN32

Result<std::string> ReadWholeFile(const fs::path& path, std::uintmax_t limit) {
    // Non-blocking, so that opening a FIFO never waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Failure{"cannot read " + PathText(path) + ": " + SystemError(errno)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failure{"cannot read " + PathText(path) + ": it is not a regular file"};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return Failure{TooLarge(path, limit)};
    }
    // Read to the end: files under /proc report a size of 0.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[kBlock];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return Failure{"cannot read " + PathText(path) + ": " + SystemError(code)};
        }
        if (n == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return Failure{TooLarge(path, limit)};
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

Result<void> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const Result<fs::path> resolved = FinalTarget(path);
    if (!resolved) {
        return Failure{resolved.error()};
    }
    const fs::path& target = *resolved;
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        return Failure{"cannot write " + PathText(target) + ": " + SystemError(errno)};
    }
    if (exists && !S_ISREG(info.st_mode)) {
        return Failure{"will not replace " + PathText(target) + ": it is not a regular file"};
    }
    if (exists && ((info.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        return Failure{"cannot write " + PathText(target) +
                       ": the file is read-only for this user"};
    }
    RemoveLeftovers(target);
    int unnamedCode = 0;
    switch (WriteThroughUnnamedFile(target, bytes, exists ? 0600 : 0666, exists ? &info : nullptr,
                                    unnamedCode)) {
        case UnnamedWrite::Done:
            SyncFolder(target.parent_path());
            return {};
        case UnnamedWrite::Failed:
            return Failure{"cannot write " + PathText(target) + ": " + SystemError(unnamedCode)};
        case UnnamedWrite::Unsupported:
            break;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = TemporaryName(target);
        const int code =
            CreateWithBytes(temporary, bytes, exists ? 0600 : 0666, exists ? &info : nullptr);
        if (code == EEXIST) {
            continue;
        }
        if (code != 0) {
            return Failure{"cannot write " + PathText(temporary) + ": " + SystemError(code)};
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            const int renameCode = errno;
            ::unlink(temporary.c_str());
            return Failure{"cannot replace " + PathText(target) + ": " + SystemError(renameCode)};
        }
        SyncFolder(target.parent_path());
        return {};
    }
    return Failure{"cannot write " + PathText(target) + ": no free temporary name"};
}

Result<void> WriteNewFile(const fs::path& path, std::string_view bytes) {
    // Named only once complete: a write killed half-way leaves no short file under the name.
    int unnamedCode = 0;
    if (const int fd = UnnamedWithBytes(path.parent_path(), bytes, 0666, nullptr, unnamedCode);
        fd >= 0) {
        const int linkCode = NameUnnamed(fd, path);
        ::close(fd);
        if (linkCode == 0) {
            SyncFolder(path.parent_path());
            return {};
        }
        if (linkCode == EEXIST) {
            return Failure{"cannot write " + PathText(path) + ": " + SystemError(linkCode)};
        }
    } else if (unnamedCode != 0) {
        return Failure{"cannot write " + PathText(path) + ": " + SystemError(unnamedCode)};
    }
    if (const int code = CreateWithBytes(path, bytes, 0666, nullptr); code != 0) {
        return Failure{"cannot write " + PathText(path) + ": " + SystemError(code)};
    }
    SyncFolder(path.parent_path());
    return {};
}

#else

namespace {

// Creates the file (never replacing one) with the bytes flushed to disk. Returns 0 or the
// Windows error code.
DWORD CreateWithBytes(const fs::path& path, std::string_view bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD code = 0;
    while (!bytes.empty() && code == 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            code = GetLastError() != 0 ? GetLastError() : ERROR_DISK_FULL;
        }
        bytes.remove_prefix(written);
    }
    if (code == 0 && !FlushFileBuffers(file)) {
        code = GetLastError();
    }
    CloseHandle(file);
    if (code != 0) {
        DeleteFileW(path.c_str());
    }
    return code;
}

std::string WindowsError(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

}  // namespace

Result<std::string> ReadWholeFile(const fs::path& path, std::uintmax_t limit) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || error) {
        return Failure{"cannot read " + PathText(path) + ": it is not a regular file"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{"cannot read " + PathText(path) + ": it cannot be opened"};
    }
    std::string bytes;
    try {
        std::string block(kBlock, '\0');
        for (;;) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            const auto n = static_cast<std::size_t>(in.gcount());
            if (bytes.size() + n > limit) {
                return Failure{TooLarge(path, limit)};
            }
            bytes.append(block.data(), n);
            if (!in) {
                break;
            }
        }
    } catch (const std::exception&) {
        return Failure{"cannot read " + PathText(path) + ": a read failed"};
    }
    if (in.bad()) {
        return Failure{"cannot read " + PathText(path) + ": a read failed"};
    }
    return bytes;
}

Result<void> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const Result<fs::path> resolved = FinalTarget(path);
    if (!resolved) {
        return Failure{resolved.error()};
    }
    const fs::path& target = *resolved;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    const bool exists = !error && fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return Failure{"will not replace " + PathText(target) + ": it is not a regular file"};
    }
    if (exists && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return Failure{"cannot write " + PathText(target) + ": the file is read-only"};
    }
    RemoveLeftovers(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = TemporaryName(target);
        const DWORD code = CreateWithBytes(temporary, bytes);
        if (code == ERROR_FILE_EXISTS) {
            continue;
        }
        if (code != 0) {
            return Failure{"cannot write " + PathText(temporary) + ": " + WindowsError(code)};
        }
        if (!MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD moveCode = GetLastError();
            DeleteFileW(temporary.c_str());
            return Failure{"cannot replace " + PathText(target) + ": " + WindowsError(moveCode)};
        }
        return {};
    }
    return Failure{"cannot write " + PathText(target) + ": no free temporary name"};
}

Result<void> WriteNewFile(const fs::path& path, std::string_view bytes) {
    if (const DWORD code = CreateWithBytes(path, bytes); code != 0) {
        return Failure{"cannot write " + PathText(path) + ": " + WindowsError(code)};
    }
    return {};
}

#endif

}  // namespace tw
