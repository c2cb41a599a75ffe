#include "memory_editor/ui/pages/attributes_page.hpp"

namespace tw::memory_pages {

AttributesPage::AttributesPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
