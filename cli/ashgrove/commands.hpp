#pragma once
// The commands of ashgrove beside `info`.

#include <filesystem>
#include <optional>

namespace ashgrove {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUnreadable = 2;
inline constexpr int kExitRefused = 3;

// `ashgrove dump FILE`: the keys of info plus "progress", "inventory" and "party".
int Dump(const std::filesystem::path& path);

struct ApplyOptions {
    std::filesystem::path file;
    std::filesystem::path edits;
    std::optional<std::filesystem::path> output;
    bool backup = true;
};

// `ashgrove apply FILE EDITS.json [-o OUT] [--no-backup]`.
int Apply(const ApplyOptions& options);

}  // namespace ashgrove
