// The X11 window list without a usable display. The list on a real display is checked by the
// end-to-end tests under Xvfb.

#include "platform/linux/x11_windows.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "lookup/game_lookup.hpp"
#include "platform/system_platform.hpp"

namespace tw {
namespace {

// Sets DISPLAY (or removes it) for one test and puts the old value back.
class DisplayVariable {
  public:
    explicit DisplayVariable(const char* value) {
        if (const char* old = std::getenv("DISPLAY")) {
            previous_ = old;
        }
        if (value != nullptr) {
            setenv("DISPLAY", value, 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    ~DisplayVariable() {
        if (previous_) {
            setenv("DISPLAY", previous_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

  private:
    std::optional<std::string> previous_;
};

class NoDisplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplayTest, ListsNoWindowsAndKnowsNoOwner) {
    const DisplayVariable display(GetParam());
    const std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();

    EXPECT_TRUE(system->ListVisibleWindows().empty());
    EXPECT_EQ(system->WindowOwner(0x400001), 0u);
    EXPECT_EQ(WindowProcessId(*system, 0x400001), -1);
    EXPECT_EQ(FindGameWindow(*system, kGame1Window), -1);
}

// Unset, empty, and naming a display no server answers on.
INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest, ::testing::Values(nullptr, "", ":9876"));

}  // namespace
}  // namespace tw
