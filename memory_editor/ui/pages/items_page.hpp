#pragma once
// Page "物品烹饪": the item grid of the chosen bag, search and set-all; cooking boxes, lists and
// selectors.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class ItemsPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    ItemsPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
