/*
 * Passes the memory editor's display-text function to EditorPage and keeps the context by
 * reference.
 */
#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw {

MemoryEditorPage::MemoryEditorPage(QWidget* parent, MemoryPageContext& context)
    : EditorPage(parent, &MemoryEditorDisplayText), m_context(context) {}

}  // namespace tw
