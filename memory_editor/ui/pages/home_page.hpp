#pragma once
// Page "家园": home building timers and the placed monsters.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class HomePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    HomePage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
