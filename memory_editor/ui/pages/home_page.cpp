#include "memory_editor/ui/pages/home_page.hpp"

namespace tw::memory_pages {

HomePage::HomePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
