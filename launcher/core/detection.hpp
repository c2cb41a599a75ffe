#pragma once
// The launcher's once-a-second look for a running game.

#include "platform/process_window_provider.hpp"

namespace tw {

// Period of the detection timer while auto-run is on; 0 means stopped.
inline constexpr int kDetectionPeriodMs = 1000;

struct DetectionOutcome {
    bool openSaveEditor = false;
    bool openMemoryEditor = false;
    friend bool operator==(const DetectionOutcome&, const DetectionOutcome&) = default;
};

// Looks for both games; unless an editor was already opened automatically, asks to open the
// editor of each running game and records that it did.
DetectionOutcome DetectionTick(ProcessWindowProvider& system, bool& editorAutoOpened);

}  // namespace tw
