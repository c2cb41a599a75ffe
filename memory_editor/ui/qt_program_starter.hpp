#pragma once
// The system's way of starting the game: the desktop's "open" for a file on Windows, a
// detached process without a shell elsewhere.

#include "memory_editor/core/launch/run_game.hpp"

namespace tw {

class QtProgramStarter final : public ProgramStarter {
  public:
    bool Available(std::string_view program) override;
    bool OpenWithShell(const std::filesystem::path& file) override;
    bool Start(const GameLaunch& launch) override;
};

}  // namespace tw
