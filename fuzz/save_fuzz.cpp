// The save reader on any bytes: every section read as `ashgrove dump` reads it (all twelve
// settings on), the dump, and the write of the sections back to the bytes with a fresh read of
// what the write made. That read is not dumped again: the dump's code has just run on
// sections read from nearly the same bytes, and a second dump costs as much as the first.

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/ashgrove/section_dump.hpp"
#include "save_editor/core/save_operations.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::filesystem::path path = "fuzz01.sav";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<ashgrove::ReadSave> read = ashgrove::ReadSections(path, bytes, catalogs);
    (void)ashgrove::DumpJson(path, *read).dump();
    tw::ReadSettings all;
    tw::SetAllSectionSettings(all, true);
    if (const tw::Result<std::string> written = tw::WriteSections(read->save, all, bytes)) {
        (void)ashgrove::ReadSections(path, *written, catalogs);
    }
    return 0;
}
