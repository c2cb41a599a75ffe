// The memory-image reader on any bytes (a .gj2img file), and on an image it accepts the attach
// and the families' reads, as `emberlock show --image` runs them. The input's first byte names
// the group of `show` to read (the reads of a damaged image often run to their limits, so one
// group costs far less than all); a byte beyond the groups reads every group. The rest is the
// image.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/read_every_family.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/image/memory_image_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tw::Game2Catalogs catalogs = tw::LoadGame2Catalogs({});
    if (size == 0) {
        return 0;
    }
    const std::size_t group = data[0];
    tw::Result<tw::MemoryImage> image =
        tw::DecodeMemoryImage(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!image) {
        return 0;
    }
    const auto process = static_cast<tw::ProcessId>(image->processId);
    tw::ImageProcessMemory memory(std::move(*image));
    tw::SilentFeedback feedback;
    tw::MemoryEditorCore core(memory, catalogs, feedback);
    core.settings.popups = false;
    core.AttachToProcess(process);
    if (core.attachment.IsAttached() && core.attachment.gameModuleBase != tw::kUnresolved) {
        tw::fuzz::ReadEveryFamily(core, group < tw::fuzz::ShowGroups().size()
                                            ? std::optional<std::size_t>(group)
                                            : std::nullopt);
    }
    return 0;
}
