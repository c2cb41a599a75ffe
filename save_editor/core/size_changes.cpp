/*
 * Carries a length change through a save in two steps. The text and its length prefix are
 * rewritten first; then the directory offsets, the directory position and, for text in the header,
 * the header size move by the same delta. Between the steps the stored offsets still describe the
 * old layout, so a caller needs both.
 */
#include "save_editor/core/size_changes.hpp"

#include <string>

#include "save_editor/core/locate_sections.hpp"

namespace tw {

namespace {

constexpr std::string_view kNoDirectory =
    "the save has no block directory (no \"1001_Guangji_NotesLib\"): a change of its length "
    "would leave the directory wrong, so nothing is written";

bool HasDirectory(OpenSave& save) {
    if (save.offsets.directoryMarker > 0) {
        return true;
    }
    save.file.Fail(std::string(kNoDirectory));
    return false;
}

}  // namespace

bool ResizeText(OpenSave& save, FilePos pos, std::string_view newText, std::string_view oldText) {
    if (!HasDirectory(save)) {
        return false;
    }
    const auto newLength = static_cast<FilePos>(newText.size());
    const auto oldLength = static_cast<FilePos>(oldText.size());
    if (pos < 4 || pos + oldLength > save.file.Size()) {
        save.file.Fail("text to resize at offset " + std::to_string(pos) +
                       " lies outside the file");
        return false;
    }
    // Equal lengths skip both branches. Growing from 3 to 5 bytes inserts 2 fillers at pos, and
    // the write below covers all 5.
    if (newLength < oldLength && !save.file.DeleteBytes(pos, oldLength - newLength)) {
        return false;
    }
    if (newLength > oldLength &&
        !save.file.InsertBytes(
            pos, std::string(static_cast<std::size_t>(newLength - oldLength), kTextFiller))) {
        return false;
    }
    return save.file.WriteBytes(pos, newText) &&
           save.file.WriteI32(pos - 4, static_cast<std::int32_t>(newLength));
}

bool ApplySizeChange(OpenSave& save, FilePos pos, FilePos delta) {
    if (!HasDirectory(save)) {
        return false;
    }
    SaveBytes& file = save.file;
    save.canSave = false;
    // The marker is the first byte of the first entry's name, so that entry's length field lies 4
    // before it. It moves unconditionally, which requires the change to sit in front of the
    // directory.
    const auto directoryMarker = static_cast<std::int32_t>(save.offsets.directoryMarker + delta);
    FilePos entry = FilePos{directoryMarker} - 4;
    bool ended = false;
    for (int n = 0; n < kMaxDirectoryEntries && !ended; ++n) {
        const FilePos nameLength = file.ReadI32(entry);
        const FilePos offsetField = entry + 4 + nameLength;
        // An entry outside the file means the directory is not what it should be; writing
        // on would change bytes that are not directory offsets.
        if (entry < 0 || nameLength < 0 || offsetField + 4 > file.Size()) {
            file.Fail("the block directory entry at offset " + std::to_string(entry) +
                      " runs outside the file");
            return false;
        }
        const std::int32_t offset = file.ReadI32(offsetField);
        // Entries still hold old offsets: with pos 500 and delta 3, 499 stays and 500 becomes 503.
        if (offset >= pos &&
            !file.WriteI32(offsetField, static_cast<std::int32_t>(offset + delta))) {
            return false;
        }
        // The next entry's name starts past this offset and the next length field, 8 bytes on;
        // looking ahead stops the loop before that entry is adjusted.
        ended = FindText(file.ReadWindow(offsetField + 8), kDirectoryEndName) != 0;
        entry = offsetField + 4;
    }
    if (!file.WriteI32(0, directoryMarker - 4)) {
        return false;
    }
    save.offsets.directoryMarker = directoryMarker;
    save.resized = true;
    return true;
}

bool ApplyHeaderChange(OpenSave& save, FilePos delta) {
    if (save.offsets.headerSizePos == 0) {
        return true;
    }
    // The position moves before the write because the bytes have already shifted: value 180 at 200
    // with delta 3 becomes 183 at 203.
    save.offsets.headerSizeValue = static_cast<std::int32_t>(save.offsets.headerSizeValue + delta);
    save.offsets.headerSizePos = static_cast<std::int32_t>(save.offsets.headerSizePos + delta);
    return save.file.WriteI32(save.offsets.headerSizePos, save.offsets.headerSizeValue);
}

}  // namespace tw
