#include "memory_editor/ui/pages/lore_page.hpp"

namespace tw::memory_pages {

LorePage::LorePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
