#include "memory_editor/ui/pages/other_page.hpp"

namespace tw::memory_pages {

OtherPage::OtherPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
