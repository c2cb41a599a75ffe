#include "memory_editor/ui/pages/equipment_page.hpp"

namespace tw::memory_pages {

EquipmentPage::EquipmentPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
