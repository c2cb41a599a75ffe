#include "launcher/core/detection.hpp"

#include "lookup/game_lookup.hpp"

namespace tw {

DetectionOutcome DetectionTick(ProcessWindowProvider& system, bool& editorAutoOpened) {
    // Both lookups run on every tick, even when their result is not used.
    const bool game1Running = FindGameWindow(system, kGame1Window) > 0;
    const bool game2Running = FindGameWindow(system, kGame2Window) > 0;
    DetectionOutcome outcome;
    if (editorAutoOpened) {
        return outcome;
    }
    if (game1Running) {
        editorAutoOpened = true;
        outcome.openSaveEditor = true;
    }
    if (game2Running) {
        editorAutoOpened = true;
        outcome.openMemoryEditor = true;
    }
    return outcome;
}

}  // namespace tw
