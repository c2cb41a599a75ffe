#pragma once
// Page "装备": the equipment bags.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class EquipmentPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    EquipmentPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
