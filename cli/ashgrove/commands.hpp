#pragma once
// The commands of ashgrove.

#include <filesystem>
#include <optional>

namespace tw {
class ProcessWindowProvider;
}

namespace ashgrove {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUnreadable = 2;
inline constexpr int kExitRefused = 3;

// `ashgrove info FILE`: size, tag, kind, offsets and warnings of any file.
int Info(const std::filesystem::path& path);

// `ashgrove dump FILE`: the keys of info plus every section ("progress" … "pets") and
// "achievements".
int Dump(const std::filesystem::path& path);

struct ApplyOptions {
    std::filesystem::path file;
    std::filesystem::path edits;
    std::optional<std::filesystem::path> output;
    bool backup = true;
    // Write even though the read found signs of damage (the file's warnings).
    bool force = false;
    // Where a running game 1 is looked for (the system's lists; tests script them). None: no
    // game is found.
    tw::ProcessWindowProvider* windows = nullptr;
};

// `ashgrove apply FILE EDITS.json [-o OUT] [--no-backup] [--force]`.
int Apply(const ApplyOptions& options);

}  // namespace ashgrove
