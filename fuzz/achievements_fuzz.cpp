// The achievement file userdata.SAV on any bytes: its reader, the dump and the write back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/ashgrove/section_dump.hpp"
#include "save_editor/core/save_operations.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the catalogs are loaded on the first run and shared by all later ones.
    static const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::filesystem::path path = "userdata.SAV";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<ashgrove::ReadSave> read = ashgrove::ReadSections(path, bytes, catalogs);
    (void)ashgrove::DumpJson(path, *read).dump();
    // The write uses default settings and the input itself as its base. When it succeeds, its
    // output is read and dumped too, so the reader also meets files the writer made.
    if (const tw::Result<std::string> written =
            tw::WriteSections(read->save, tw::ReadSettings{}, bytes)) {
        const std::unique_ptr<ashgrove::ReadSave> reread =
            ashgrove::ReadSections(path, *written, catalogs);
        (void)ashgrove::DumpJson(path, *reread).dump();
    }
    return 0;
}
