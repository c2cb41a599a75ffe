#pragma once
// The dated backup copy made when a save is chosen.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace tw {

// The text appended to the save's name (UTF-8): the date as "%d年%d月%d日", then the date
// again followed by "%d时%d分%d秒" when the seconds are not 0, else "%d时%d分" when the
// minutes are not 0, else "%d时" when the hour is not 0, else nothing.
std::string BackupSuffix(const std::tm& localTime);

// The save's path followed directly by BackupSuffix.
std::filesystem::path BackupPath(const std::filesystem::path& save, const std::tm& localTime);

// Writes the bytes as a new file beside the save (beside its final target when the save is a
// link) named BackupPath; when that name is taken, " (2)", " (3)", … is added, so an earlier
// backup is never replaced. A failed or short write leaves no file. Returns the backup's path.
Result<std::filesystem::path> WriteBackup(const std::filesystem::path& save, std::string_view bytes,
                                          const std::tm& localTime);

// Reads the save and writes its backup (WriteBackup).
Result<std::filesystem::path> MakeBackup(const std::filesystem::path& save,
                                         const std::tm& localTime);

// The current local date and time.
std::tm CurrentLocalTime();

}  // namespace tw
