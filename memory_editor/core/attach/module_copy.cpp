/*
 * Answers reads inside one module from a bulk copy taken at construction and passes other requests
 * to the wrapped memory. InCopy makes that choice for Read, Write and View. Without a copy m_size
 * stays 0, so InCopy yields nothing and requests fall through.
 */
#include "memory_editor/core/attach/module_copy.hpp"

#include <algorithm>
#include <cstring>

namespace tw {

ModuleCopyMemory::ModuleCopyMemory(ProcessMemory& inner, ProcessId process,
                                   const ModuleInfo& module)
    : m_inner(inner), m_process(process), m_base(module.base) {
    // A memory that lends views of its bytes (a memory image) holds them itself: a copy would
    // only cost the module's size in time and memory on every attach.
    if (module.size == 0 || module.size > kMaxModuleCopy ||
        !m_inner.View(process, module.base, 1).empty()) {
        return;
    }
    m_copy = std::make_unique_for_overwrite<unsigned char[]>(module.size);
    // m_size is set after the whole read succeeds, so a partly filled buffer is never served.
    if (m_inner.Read(process, module.base, {m_copy.get(), module.size})) {
        m_size = module.size;
    } else {
        m_copy.reset();
    }
}

std::span<const unsigned char> ModuleCopyMemory::InCopy(ProcessId process, Address address,
                                                        std::size_t size) const {
    // Subtracting avoids an overflow in address + size, and the offset test must precede the last
    // one. With m_size 0x1000, offset 0xFF0 takes 0x10 bytes but not 0x11.
    if (process != m_process || address < m_base || address - m_base > m_size ||
        size > m_size - (address - m_base)) {
        return {};
    }
    return {m_copy.get() + (address - m_base), size};
}

bool ModuleCopyMemory::Read(ProcessId process, Address address, std::span<unsigned char> out) {
    const std::span<const unsigned char> copy = InCopy(process, address, out.size());
    // An empty span also means "not in the copy", so zero-length reads go to the process.
    if (copy.empty() || out.empty()) {
        return m_inner.Read(process, address, out);
    }
    std::memcpy(out.data(), copy.data(), out.size());
    return true;
}

bool ModuleCopyMemory::Write(ProcessId process, Address address,
                             std::span<const unsigned char> bytes) {
    const bool written = m_inner.Write(process, address, bytes);
    // The copy follows what the process now holds.
    if (written && !InCopy(process, address, bytes.size()).empty()) {
        std::copy(bytes.begin(), bytes.end(), m_copy.get() + (address - m_base));
    }
    return written;
}

std::span<const unsigned char> ModuleCopyMemory::View(ProcessId process, Address address,
                                                      std::size_t size) {
    const std::span<const unsigned char> copy = InCopy(process, address, size);
    return copy.empty() || size == 0 ? m_inner.View(process, address, size) : copy;
}

}  // namespace tw
