#include "memory_editor/ui/pages/coordinates_page.hpp"

namespace tw::memory_pages {

CoordinatesPage::CoordinatesPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
