#pragma once
// The commands of ashgrove beside `info`.

#include <filesystem>
#include <optional>

namespace tw {
class ProcessWindowProvider;
}

namespace ashgrove {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUnreadable = 2;
inline constexpr int kExitRefused = 3;

// `ashgrove dump FILE`: the keys of info plus every section ("progress" … "pets") and
// "achievements".
int Dump(const std::filesystem::path& path);

struct ApplyOptions {
    std::filesystem::path file;
    std::filesystem::path edits;
    std::optional<std::filesystem::path> output;
    bool backup = true;
    // Where a running game 1 is looked for (the system's lists; tests script them). None: no
    // game is found.
    tw::ProcessWindowProvider* windows = nullptr;
};

// `ashgrove apply FILE EDITS.json [-o OUT] [--no-backup]`.
int Apply(const ApplyOptions& options);

}  // namespace ashgrove
