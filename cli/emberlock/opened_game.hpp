#pragma once
// The game a command works on, attached as the memory editor attaches: a live process (by
// --pid, or found as the attach timer finds it) or a memory image (--image), with the
// catalogs and display settings the options ask for, held in one MemoryEditorCore.

#include <iosfwd>
#include <memory>
#include <string>

#include "cli/emberlock/game_options.hpp"
#include "memory_editor/core/memory_editor_core.hpp"
#include "memory_editor/core/session/page_snapshot_memory.hpp"
#include "platform/image/image_process_memory.hpp"

namespace tw::emberlock {

// Notices go to standard error (the tool shows no boxes); sounds are not played.
class CliFeedback final : public EditorFeedback {
  public:
    explicit CliFeedback(std::ostream& err) : m_err(err) {}
    void PromptSound(int) override {}
    bool Notice(std::string_view gbkText) override;
    void Output(std::string_view gbkText) override;

  private:
    std::ostream& m_err;
};

struct OpenedGame {
    std::unique_ptr<ProcessMemory> memory;
    ImageProcessMemory* image = nullptr;  // the memory, when it is an image
    // What the core reads through: the memory itself unless `show` turns the snapshot on.
    std::unique_ptr<PageSnapshotMemory> snapshot;
    Game2Catalogs catalogs;
    std::unique_ptr<CliFeedback> feedback;
    std::unique_ptr<MemoryEditorCore> core;
    ProcessId process = 0;

    // Whether a live process has ended since it was attached (never for an image).
    bool ProcessGone() const;
};

// Loads the catalogs, opens the game and attaches. Returns kExitOk with `game` ready, or the
// exit code after saying why on `err`: 2 an image or catalog folder that cannot be used,
// 1 an image file that cannot be decoded, 3 a process that cannot be read or that ended,
// 4 no running game, or a process or image that is not game 2.
int OpenGame(const GameOptions& options, OpenedGame& game, std::ostream& err);

// The message and exit code for a live process that ended in the middle of a command.
int ProcessEnded(ProcessId process, std::ostream& err);

}  // namespace tw::emberlock
