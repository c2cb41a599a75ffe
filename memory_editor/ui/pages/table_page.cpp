#include "memory_editor/ui/pages/table_page.hpp"

namespace tw::memory_pages {

TablePage::TablePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
