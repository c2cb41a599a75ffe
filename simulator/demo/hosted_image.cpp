/*
 * Places the modules and regions of a memory image at their own addresses in this process. Modules
 * are mapped from files written to the given folder, and regions outside every module become
 * anonymous memory. Everything is mapped writable and filled first, and the final protections are
 * set last. The first failure stops the work and leaves its message in m_error, while m_mappings
 * lists what the destructor must unmap.
 */
#include "simulator/demo/hosted_image.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tw {

namespace {

constexpr std::size_t kPage = 4096;

// True only if the whole region lies inside the module. The sums use 64 bits, so a range ending at
// 0x100000000 does not wrap to 0.
bool InModule(const ImageRegion& region, const ImageModule& module) {
    return region.base >= module.base && std::uint64_t(region.base) + region.bytes.size() <=
                                             std::uint64_t(module.base) + module.size;
}

// Translates Windows page protection values into mmap flags.
int ProtectionFlags(std::uint32_t windowsProtection) {
    switch (windowsProtection) {
        case 0x02:  // PAGE_READONLY
            return PROT_READ;
        case 0x20:  // PAGE_EXECUTE_READ
            return PROT_READ | PROT_EXEC;
        case 0x40:  // PAGE_EXECUTE_READWRITE
            return PROT_READ | PROT_WRITE | PROT_EXEC;
        default:  // PAGE_READWRITE and anything else the simulator does not use
            return PROT_READ | PROT_WRITE;
    }
}

std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// A fixed mapping that must not replace anything already there.
void* MapFixed(std::uint64_t address, std::size_t size, int fd, std::string& error) {
    void* wanted = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
    // A negative fd asks for anonymous memory. MAP_PRIVATE keeps writes out of the backing file,
    // which is also why a file opened read-only can be mapped writable.
    const int flags = MAP_PRIVATE | MAP_FIXED_NOREPLACE | (fd < 0 ? MAP_ANONYMOUS : 0);
    void* mapped = mmap(wanted, size, PROT_READ | PROT_WRITE, flags, fd, 0);
    if (mapped == MAP_FAILED) {
        error =
            "cannot map " + Hex(size) + " bytes at " + Hex(address) + ": " + std::strerror(errno);
        return nullptr;
    }
    if (mapped != wanted) {  // a kernel without MAP_FIXED_NOREPLACE took it as a hint
        // The stray mapping is released here because it is never added to m_mappings.
        munmap(mapped, size);
        error = "the system placed the mapping for " + Hex(address) + " elsewhere";
        return nullptr;
    }
    return mapped;
}

}  // namespace

// Takes over the folder: the destructor deletes it with all its contents, even when hosting failed
// halfway.
HostedImage::HostedImage(const MemoryImage& image, const std::filesystem::path& folder)
    : m_folder(folder) {
    for (const ImageModule& module : image.modules) {
        if (!MapModule(image, module)) {
            return;
        }
    }
    for (const ImageRegion& region : image.regions) {
        // Regions inside a module were already copied into its file, and mapping them again would
        // fail on the occupied addresses.
        const bool inModule = std::ranges::any_of(
            image.modules, [&](const ImageModule& module) { return InModule(region, module); });
        if (!inModule && !MapAnonymous(region)) {
            return;
        }
    }
    // This must come after all copying, since MapAnonymous writes into its mapping and a read-only
    // page would fault.
    Protect(image);
}

HostedImage::~HostedImage() {
    for (const Mapping& mapping : m_mappings) {
        munmap(mapping.address, mapping.size);
    }
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool HostedImage::MapModule(const MemoryImage& image, const ImageModule& module) {
    // Starting from zeros means that parts of the module no region covers read as 0.
    std::string bytes(module.size, '\0');
    for (const ImageRegion& region : image.regions) {
        if (InModule(region, module)) {
            std::memcpy(bytes.data() + (region.base - module.base), region.bytes.data(),
                        region.bytes.size());
        }
    }
    // The file bears the module's name, so the system's list of mappings for this process shows
    // that name at the module's addresses.
    const std::filesystem::path path = m_folder / module.name;
    {
        // The inner scope closes the file before it is opened again for mapping.
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            m_error = "cannot write " + path.string();
            return false;
        }
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // Rounds up to whole pages: 4096 bytes stay 4096, and 4097 become 8192.
    const std::size_t size = (module.size + kPage - 1) / kPage * kPage;
    void* mapped = MapFixed(module.base, size, fd, m_error);
    // The mapping stays valid after its descriptor is closed, so this is right on success and
    // failure alike.
    close(fd);
    if (mapped == nullptr) {
        return false;
    }
    m_mappings.push_back({mapped, size});
    return true;
}

bool HostedImage::MapAnonymous(const ImageRegion& region) {
    const std::size_t size = (region.bytes.size() + kPage - 1) / kPage * kPage;
    void* mapped = MapFixed(region.base, size, -1, m_error);
    if (mapped == nullptr) {
        return false;
    }
    std::memcpy(mapped, region.bytes.data(), region.bytes.size());
    m_mappings.push_back({mapped, size});
    return true;
}

// Covers regions inside and outside modules. Each base must be page-aligned, or mprotect rejects
// it; module pages that no region covers stay readable and writable.
bool HostedImage::Protect(const MemoryImage& image) {
    for (const ImageRegion& region : image.regions) {
        const std::size_t size = (region.bytes.size() + kPage - 1) / kPage * kPage;
        void* address = reinterpret_cast<void*>(static_cast<std::uintptr_t>(region.base));
        if (mprotect(address, size, ProtectionFlags(region.protection)) != 0) {
            m_error = "cannot protect " + Hex(region.base) + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace tw
