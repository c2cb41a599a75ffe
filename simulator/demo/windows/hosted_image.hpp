#pragma once
// Hosts a memory image in this Windows process at its own addresses. The library modules are
// real DLLs from the program's folder, loaded at their fixed bases (so Toolhelp32 lists them
// with the image's bases and sizes); the rest of the image's memory is one fixed-address
// reservation. Both are taken first, before this program's own allocations (building the image
// among them) can land there; then the image's regions are filled in, each with its protection.
// The executable's regions stay this program's own: it is linked to the game's base.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/memory_image.hpp"

namespace tw {

class HostedImage {
  public:
    // Loads the libraries from `moduleFolder` and reserves [lowBase, lowBase + lowSize); on
    // failure Error() says why. The reservation goes with the object; the modules stay loaded
    // until the process ends (their headers will hold the simulated ones, which the loader
    // must not read).
    HostedImage(const std::vector<ImageModule>& libraries, Address lowBase, std::uint32_t lowSize,
                const std::filesystem::path& moduleFolder);
    ~HostedImage();
    HostedImage(const HostedImage&) = delete;
    HostedImage& operator=(const HostedImage&) = delete;

    // Copies every region of the image into place, except those within this program's own
    // executable; false (and Error()) when a region lies in neither a library nor the
    // reservation.
    bool Fill(const MemoryImage& image);
    const std::string& Error() const { return m_error; }

  private:
    bool LoadModule(const ImageModule& module, const std::filesystem::path& folder);
    bool Commit(const ImageRegion& region);
    bool Copy(const ImageRegion& region);

    std::vector<ImageModule> m_libraries;
    Address m_lowBase = 0;
    std::uint32_t m_lowSize = 0;
    void* m_reservation = nullptr;
    std::string m_error;
};

}  // namespace tw
