/*
 * Provides the ready-made editor on which the tests of the feature families are built. It builds a
 * simulated game, opens its image as process memory, wraps that in a memory that records the
 * traffic, and hands this with catalogs and a recording feedback to the core. Traffic and sounds
 * from attaching are cleared, so a test sees only what it causes itself.
 */
#pragma once
// A memory editor core attached to the simulated game, with feedback that records what the
// user would hear and see: the fixture of the feature families' tests.

#include <string>
#include <vector>

#include "common/text/codecs.hpp"
#include "memory_editor/core/memory_editor_core.hpp"
#include "platform/image/image_process_memory.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/memory_editor/counting_memory.hpp"
#include "tests/support/game_values.hpp"

namespace tw {

class RecordingFeedback final : public EditorFeedback {
  public:
    std::vector<int> sounds;
    std::vector<std::string> notices;  // UTF-8
    std::vector<std::string> output;   // UTF-8

    void PromptSound(int kind) override { sounds.push_back(kind); }
    // Answers true at once, so no test waits for a user.
    bool Notice(std::string_view gbkText) override {
        notices.push_back(GbkToUtf8(gbkText));
        return true;
    }
    void Output(std::string_view gbkText) override { output.push_back(GbkToUtf8(gbkText)); }
    void ClearOutput() override { output.clear(); }
};

struct SimulatedEditor {
    explicit SimulatedEditor(const SimulatorOptions& options = {}, bool attach = true)
        : game(BuildSimulatedGame(options)),
          image(game.image),
          memory(image),
          catalogs(LoadGame2Catalogs({})),
          core(memory, catalogs, feedback) {
        // Without attaching, the core is left with no process, which is how the tests of detached
        // behaviour start.
        if (attach) {
            core.AttachToProcess(static_cast<ProcessId>(options.processId));
        }
        // Attaching reads a lot itself; without this the counts in the tests would include it.
        // Notices and output are not cleared here.
        memory.reads.clear();
        memory.writes.clear();
        memory.calls = 0;
        feedback.sounds.clear();
    }

    // Goes to the image directly and not through the recording memory, so a test's own checks do
    // not show up in its read and write lists.
    std::int32_t Int(Address address) {
        return test::GameValue<std::int32_t>(image, Pid(), address);
    }
    float Float(Address address) { return test::GameValue<float>(image, Pid(), address); }
    void SetInt(Address address, std::int32_t value) {
        test::SetGameValue(image, Pid(), address, value);
    }
    void SetFloat(Address address, float value) {
        test::SetGameValue(image, Pid(), address, value);
    }
    ProcessId Pid() const { return static_cast<ProcessId>(game.image.processId); }

    // The order matters: members are built from top to bottom, and the core, which is given the
    // memory, catalogs and feedback, must come after them and be destroyed first.
    SimulatedGame game;
    ImageProcessMemory image;
    CountingMemory memory;
    Game2Catalogs catalogs;
    RecordingFeedback feedback;
    MemoryEditorCore core;
};

}  // namespace tw
