#pragma once
// Page "博物": entries and the monster compendium; maze ratings.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class LorePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LorePage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
