/*
 * Copies a save into a new file whose name carries the local date and time. MakeBackup reads the
 * bytes and hands them to WriteBackup, which resolves links, builds the dated name and tries
 * numbered variants until one can be created. Failures travel back as Result values.
 */
#include "save_editor/core/backup.hpp"

#include <system_error>

#include "common/file_io.hpp"
#include "save_editor/core/save_file.hpp"

namespace tw {

namespace {

// Backups of one save within one second are told apart by a counter up to this.
constexpr int kMaxBackupsPerName = 10000;

}  // namespace

std::string BackupSuffix(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0: tm_year 124, tm_mon 0, tm_mday 5 gives
    // 2024年1月5日.
    const std::string date = std::to_string(t.tm_year + 1900) + "年" +
                             std::to_string(t.tm_mon + 1) + "月" + std::to_string(t.tm_mday) + "日";
    std::string time;
    // Only trailing zero units are dropped: 00:05:00 gives "0时5分", 14:00:00 gives "14时", and
    // midnight adds nothing.
    if (t.tm_sec != 0) {
        time = std::to_string(t.tm_hour) + "时" + std::to_string(t.tm_min) + "分" +
               std::to_string(t.tm_sec) + "秒";
    } else if (t.tm_min != 0) {
        time = std::to_string(t.tm_hour) + "时" + std::to_string(t.tm_min) + "分";
    } else if (t.tm_hour != 0) {
        time = std::to_string(t.tm_hour) + "时";
    }
    return date + date + time;
}

std::filesystem::path BackupPath(const std::filesystem::path& save, const std::tm& localTime) {
    const std::string suffix = BackupSuffix(localTime);
    std::filesystem::path backup = save;
    // The u8string marks the bytes as UTF-8; a plain std::string would be read in the system code
    // page on Windows.
    backup += std::u8string(suffix.begin(), suffix.end());
    return backup;
}

Result<std::filesystem::path> WriteBackup(const std::filesystem::path& save, std::string_view bytes,
                                          const std::tm& localTime) {
    const Result<std::filesystem::path> target = FinalTarget(save);
    if (!target) {
        return Failure{target.error()};
    }
    const std::filesystem::path first = BackupPath(*target, localTime);
    for (int counter = 1; counter <= kMaxBackupsPerName; ++counter) {
        std::filesystem::path candidate = first;
        if (counter > 1) {
            candidate += " (" + std::to_string(counter) + ")";
        }
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            continue;
        }
        const Result<void> written = WriteNewFile(candidate, bytes);
        if (written) {
            return candidate;
        }
        // Taken between the look and the write: try the next name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            // The name is still free, so the write failed for another reason, which further names
            // would not cure.
            return Failure{written.error()};
        }
    }
    return Failure{"cannot write a backup of " + PathText(save) + ": every backup name is taken"};
}

Result<std::filesystem::path> MakeBackup(const std::filesystem::path& save,
                                         const std::tm& localTime) {
    const Result<std::string> bytes = ReadSaveFile(save);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    return WriteBackup(save, *bytes, localTime);
}

std::tm CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

}  // namespace tw
