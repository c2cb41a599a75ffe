#include "memory_editor/ui/pages/items_page.hpp"

namespace tw::memory_pages {

ItemsPage::ItemsPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
