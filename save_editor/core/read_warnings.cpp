#include "save_editor/core/read_warnings.hpp"

namespace tw {

std::vector<ReadWarning> SaveReadWarnings(const SaveBytes& file, const SectionOffsets& offsets) {
    std::vector<ReadWarning> warnings;
    if (offsets.directoryMarker == 0) {
        warnings.push_back({"no block directory: the file may be cut short or damaged",
                            "存档中没有区块目录：文件可能不完整或已损坏"});
    } else if (file.ReadI32(0) != offsets.directoryMarker - 4) {
        warnings.push_back(
            {"the block directory is not where the file's first field says: the file may be "
             "damaged",
             "存档开头记录的区块目录位置不对：文件可能已损坏"});
    }
    return warnings;
}

}  // namespace tw
