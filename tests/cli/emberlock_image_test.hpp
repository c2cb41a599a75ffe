#pragma once
// A test of emberlock commands on a memory image of the simulated game, written to a folder of
// its own before each test and removed after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/memory_image_file.hpp"
#include "simulator/simulated_game.hpp"
#include "tests/cli/emberlock_command.hpp"

namespace tw::test {

class EmberlockImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string suite =
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        m_folder = std::filesystem::path(::testing::TempDir()) /
                   (suite + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_image = (m_folder / "game.gj2img").string();
        ASSERT_TRUE(SaveMemoryImage(m_image, m_game.image));
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The steps of an `emberlock do` run, as a file.
    std::string Steps(const std::string& json) {
        const std::string file = (m_folder / "steps.json").string();
        std::ofstream(file, std::ios::binary) << json;
        return file;
    }

    static CommandResult Call(emberlock::CommandRun run, std::vector<std::string> arguments) {
        return RunEmberlock(run, arguments);
    }

    SimulatedGame m_game = BuildSimulatedGame();
    std::filesystem::path m_folder;
    std::string m_image;
};

}  // namespace tw::test
