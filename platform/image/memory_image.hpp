#pragma once
// A recorded (or simulated) game-2 process: its modules, windows and memory regions. The
// .gj2img file format stores exactly these fields (see docs).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process_memory.hpp"
#include "platform/process_window_provider.hpp"

namespace tw {

struct ImageModule {
    Address base = 0;
    std::uint32_t size = 0;
    std::string name;
};

struct ImageWindow {
    WindowHandle handle = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    bool visible = true;
    std::string className;
    std::string title;
};

struct ImageRegion {
    Address base = 0;
    std::uint32_t protection = 0;  // Windows PAGE_* value
    std::vector<unsigned char> bytes;
};

struct MemoryImage {
    std::uint32_t processId = 0;
    std::string exeName;
    std::vector<ImageModule> modules;
    std::vector<ImageWindow> windows;
    std::vector<ImageRegion> regions;  // sorted by base, not overlapping
};

}  // namespace tw
