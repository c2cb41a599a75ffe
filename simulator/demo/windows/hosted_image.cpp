/*
 * Loads DLLs that must land on given bases, reserves one fixed address range, and later copies an
 * image's regions into both. The constructor stops at the first failure and leaves the reason in
 * m_error, which Fill checks before it does anything. Fill makes two passes: the first finds or
 * commits memory for the regions, the second copies their bytes and sets their final protection.
 * Image addresses serve directly as pointers in this process, so a module or reservation at
 * another address counts as a failure.
 */
#include "simulator/demo/windows/hosted_image.hpp"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace tw {

namespace {

constexpr std::uint64_t kPage = 4096;

// Rounds up to whole pages: 1 gives 4096, 4096 stays 4096, 4097 gives 8192.
std::uint64_t PageRounded(std::uint64_t size) {
    return (size + kPage - 1) / kPage * kPage;
}

void* At(std::uint64_t address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

std::string Hex(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

std::string SystemError(DWORD code) {
    return "Windows error " + std::to_string(code);
}

// What holds an address, for the message when it is taken.
std::string Occupant(void* address) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) {
        return "unknown";
    }
    const auto base = reinterpret_cast<std::uintptr_t>(info.AllocationBase);
    return "held by an allocation at " + Hex(base) + ", state " + Hex(info.State) + ", type " +
           Hex(info.Type);
}

// The region must fit entirely. Ending exactly at base + size still counts as inside; straddling
// either edge does not.
bool Within(const ImageRegion& region, std::uint64_t base, std::uint64_t size) {
    return region.base >= base && region.base + region.bytes.size() <= base + size;
}

// The SizeOfImage of a loaded module, from its own PE header.
std::uint32_t LoadedImageSize(HMODULE module) {
    // A module handle is the address the module is mapped at, so its headers can be read in place.
    // For a library this works only until LoadModule clears them.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        reinterpret_cast<const unsigned char*>(module) + dos->e_lfanew);
    return nt->OptionalHeader.SizeOfImage;
}

}  // namespace

HostedImage::HostedImage(const std::vector<ImageModule>& libraries, Address lowBase,
                         std::uint32_t lowSize, const std::filesystem::path& moduleFolder)
    : m_lowBase(lowBase), m_lowSize(lowSize) {
    for (const ImageModule& module : libraries) {
        if (!LoadModule(module, moduleFolder)) {
            return;
        }
        m_libraries.push_back(module);
    }
    m_reservation = VirtualAlloc(At(lowBase), lowSize, MEM_RESERVE, PAGE_NOACCESS);
    // A reservation's base is rounded down to the allocation granularity, so this comparison
    // catches a shifted range as well as a null result. A shifted range is still released by the
    // destructor.
    if (m_reservation != At(lowBase)) {
        m_error = "cannot reserve " + Hex(lowSize) + " bytes at " + Hex(lowBase) + " (" +
                  SystemError(GetLastError()) + "; " + Occupant(At(lowBase)) + ")";
    }
}

HostedImage::~HostedImage() {
    if (m_reservation != nullptr) {
        // MEM_RELEASE requires size 0 and frees the whole reservation, including the pages Commit
        // added.
        VirtualFree(m_reservation, 0, MEM_RELEASE);
    }
}

bool HostedImage::Fill(const MemoryImage& image) {
    if (!m_error.empty()) {
        return false;
    }
    // This program's own executable stands where the game's does (it is linked to that base):
    // its pages keep the program's own header and code.
    const auto self = GetModuleHandleW(nullptr);
    const auto selfBase = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(self));
    std::vector<const ImageRegion*> hosted;
    for (const ImageRegion& region : image.regions) {
        if (Within(region, selfBase, LoadedImageSize(self))) {
            continue;
        }
        const bool inLibrary = std::ranges::any_of(m_libraries, [&](const ImageModule& module) {
            return Within(region, module.base, module.size);
        });
        // Library pages exist since loading and LoadModule left them writable, so only regions
        // outside the libraries need committing.
        if (!inLibrary && !Commit(region)) {
            return false;
        }
        hosted.push_back(&region);
    }
    // Copying starts once each hosted region has memory, so a region that fits nowhere fails Fill
    // before a byte is copied. A failure here stops the pass and leaves the earlier copies in
    // place.
    return std::ranges::all_of(hosted, [this](const ImageRegion* r) { return Copy(*r); });
}

bool HostedImage::LoadModule(const ImageModule& module, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / module.name;
    HMODULE loaded = LoadLibraryW(path.wstring().c_str());
    if (loaded == nullptr) {
        m_error = "cannot load " + path.string() + " (" + SystemError(GetLastError()) + ")";
        return false;
    }
    const auto base = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(loaded));
    // The loader may relocate a DLL whose preferred base is taken. The image holds absolute
    // addresses into the module, so another base is an error.
    if (base != module.base) {
        m_error = module.name + " was loaded at " + Hex(base) + ", not at " + Hex(module.base);
        return false;
    }
    if (LoadedImageSize(loaded) != module.size) {
        m_error = module.name + " is " + Hex(LoadedImageSize(loaded)) + " bytes large, not " +
                  Hex(module.size);
        return false;
    }
    // The module's pages take the simulated bytes; Copy sets each region's protection after.
    DWORD previous = 0;
    if (!VirtualProtect(loaded, module.size, PAGE_READWRITE, &previous)) {
        m_error = "cannot make " + module.name + " writable (" + SystemError(GetLastError()) + ")";
        return false;
    }
    // Bytes that no region covers then read as zero instead of the DLL's own content. This wipes
    // the PE header too, so the size check has to come first.
    std::memset(loaded, 0, module.size);
    return true;
}

bool HostedImage::Commit(const ImageRegion& region) {
    if (!Within(region, m_lowBase, m_lowSize)) {
        m_error = "the region at " + Hex(region.base) + " lies outside the reserved memory";
        return false;
    }
    // The pages start out read-write whatever the region asks for, because Copy still has to write
    // them.
    if (VirtualAlloc(At(region.base), PageRounded(region.bytes.size()), MEM_COMMIT,
                     PAGE_READWRITE) == nullptr) {
        m_error = "cannot commit " + Hex(region.bytes.size()) + " bytes at " + Hex(region.base) +
                  " (" + SystemError(GetLastError()) + ")";
        return false;
    }
    return true;
}

bool HostedImage::Copy(const ImageRegion& region) {
    // The bytes go in before the protection changes: a read-only region would fault on the copy.
    // Protection applies to whole pages, so a region's last, partly filled page takes it as well.
    std::memcpy(At(region.base), region.bytes.data(), region.bytes.size());
    DWORD previous = 0;
    if (!VirtualProtect(At(region.base), PageRounded(region.bytes.size()), region.protection,
                        &previous)) {
        m_error = "cannot protect " + Hex(region.base) + " (" + SystemError(GetLastError()) + ")";
        return false;
    }
    return true;
}

}  // namespace tw
