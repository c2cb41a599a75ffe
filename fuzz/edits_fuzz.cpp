// `ashgrove apply`'s edit reader on any text: the JSON, the checks of every edit against the
// dump of a synthetic save (or achievement file), the edits applied, and the write.
// The first byte picks the file; the rest is the edits' text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/ashgrove/collections_json.hpp"
#include "cli/ashgrove/edit_check.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "cli/ashgrove/section_edits.hpp"
#include "save_editor/core/save_operations.hpp"
#include "tests/support/save_builder.hpp"
#include "tests/support/section_records_more.hpp"

namespace {

struct EditedFile {
    std::filesystem::path path;
    std::string bytes;
};

// Built once and then only read. The order is part of the input format: the seeds of
// make_seeds.cpp start with byte 0, 1 or 2 to pick the file their edits are meant for.
const std::array<EditedFile, 3>& Files() {
    static const std::array<EditedFile, 3> files{{
        {"save01.sav", tw::test::BuildFullSave(16 * 1024)},
        {"save02.sav", tw::test::BuildCollectionsSave()},
        {"userdata.SAV", tw::test::BuildAchievementFile({{}, {"EffortLib_102", 1, 0, 3}})},
    }};
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    // The first byte is read below, so an empty input must end here.
    if (size == 0) {
        return 0;
    }
    // The remainder makes any byte a valid choice: 7 % 3 = 1 picks save02.sav.
    const EditedFile& file = Files()[data[0] % Files().size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw that would end the fuzzer.
    const ashgrove::Json edits = ashgrove::Json::parse(text, nullptr, false);
    if (edits.is_discarded()) {
        return 0;
    }
    // Read afresh in each run, because the edits below change this object.
    const std::unique_ptr<ashgrove::ReadSave> read =
        ashgrove::ReadSections(file.path, file.bytes, catalogs);
    // Taken before any edit, since both the check and the apply steps compare against the unedited
    // state.
    const ashgrove::Json before = ashgrove::DumpJson(file.path, *read);
    std::vector<std::string> errors = ashgrove::CheckEdits(edits, before);
    if (!errors.empty()) {
        return 0;
    }
    const bool achievements = file.path == "userdata.SAV";
    if (achievements) {
        ashgrove::ApplyAchievementEdits(*read, edits, before, errors);
    } else {
        ashgrove::ApplySectionEdits(*read, edits, before, errors);
        ashgrove::ApplyCollectionEdits(*read, edits, before, errors);
    }
    // Applying can report errors that the check did not, and then nothing is written.
    if (!errors.empty()) {
        return 0;
    }
    tw::ReadSettings all;
    tw::SetAllSectionSettings(all, !achievements);
    // The unedited bytes are the base of the write; its result is read and dumped again to
    // exercise the reader on edited content.
    if (const tw::Result<std::string> written = tw::WriteSections(read->save, all, file.bytes)) {
        const std::unique_ptr<ashgrove::ReadSave> reread =
            ashgrove::ReadSections(file.path, *written, catalogs);
        (void)ashgrove::DumpJson(file.path, *reread).dump();
    }
    return 0;
}
