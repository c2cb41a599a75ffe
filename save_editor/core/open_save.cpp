/*
 * Keeps the open save's path, folder and name in step, and flips the flags that say whether edits
 * are pending and whether saving is allowed.
 */
#include "save_editor/core/open_save.hpp"

namespace tw {

namespace {
// The first `count` UTF-8 characters of the text.
std::string FirstUtf8Characters(const std::string& text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character, so the cut never splits one: for "é中"
        // and a count of 1, i ends at 2.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return text.substr(0, i);
}
}  // namespace

void SetChosenPath(OpenSave& save, const std::filesystem::path& path) {
    save.path = path;
    save.folder = path.parent_path();
    const std::u8string name = path.filename().u8string();
    save.fileName =
        FirstUtf8Characters(std::string(name.begin(), name.end()), kMaxFileNameCharacters);
}

void MarkEdited(OpenSave& save) {
    save.unsaved = true;
}

void SectionSettingsChanged(OpenSave& save, bool byReadAll) {
    if (save.loaded || byReadAll) {
        save.canSave = false;
    }
}

}  // namespace tw
