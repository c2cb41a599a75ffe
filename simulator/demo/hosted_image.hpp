#pragma once
// Maps a memory image into this process at its own addresses: each module as a mapping of a
// file of the module's name (so /proc/PID/maps lists it as the game's modules), everything
// else as anonymous memory, each region with its protection.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/memory_image.hpp"

namespace tw {

class HostedImage {
  public:
    // Writes the module files into `folder` and maps every region; on failure Error() says
    // why (the mappings made so far go with the object).
    HostedImage(const MemoryImage& image, const std::filesystem::path& folder);
    ~HostedImage();
    HostedImage(const HostedImage&) = delete;
    HostedImage& operator=(const HostedImage&) = delete;

    const std::string& Error() const { return m_error; }

  private:
    bool MapModule(const MemoryImage& image, const ImageModule& module);
    bool MapAnonymous(const ImageRegion& region);
    bool Protect(const MemoryImage& image);

    struct Mapping {
        void* address;
        std::size_t size;
    };
    std::vector<Mapping> m_mappings;
    std::filesystem::path m_folder;
    std::string m_error;
};

}  // namespace tw
