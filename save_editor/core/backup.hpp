#pragma once
// The dated backup copy made when a save is chosen.

#include <ctime>
#include <filesystem>
#include <string>

namespace tw {

// The text appended to the save's name (UTF-8): the date as "%d年%d月%d日", then the date
// again followed by "%d时%d分%d秒" when the seconds are not 0, else "%d时%d分" when the
// minutes are not 0, else "%d时" when the hour is not 0, else nothing.
std::string BackupSuffix(const std::tm& localTime);

// The save's path followed directly by BackupSuffix.
std::filesystem::path BackupPath(const std::filesystem::path& save, const std::tm& localTime);

// Copies the save to BackupPath, replacing a file of that name. Returns an error text, empty
// on success.
std::string MakeBackup(const std::filesystem::path& save, const std::tm& localTime);

// The current local date and time.
std::tm CurrentLocalTime();

}  // namespace tw
