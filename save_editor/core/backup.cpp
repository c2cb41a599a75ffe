#include "save_editor/core/backup.hpp"

#include <system_error>

namespace tw {

std::string BackupSuffix(const std::tm& t) {
    const std::string date = std::to_string(t.tm_year + 1900) + "年" +
                             std::to_string(t.tm_mon + 1) + "月" + std::to_string(t.tm_mday) + "日";
    std::string time;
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
    backup += std::u8string(suffix.begin(), suffix.end());
    return backup;
}

std::string MakeBackup(const std::filesystem::path& save, const std::tm& localTime) {
    std::error_code error;
    std::filesystem::copy_file(save, BackupPath(save, localTime),
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? error.message() : std::string();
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
