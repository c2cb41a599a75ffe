/*
 * Gives EditorPage the save editor's conversion for a page's texts.
 */
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

SaveEditorPage::SaveEditorPage(QWidget* parent) : EditorPage(parent, &SaveEditorDisplayText) {}

}  // namespace tw
