#pragma once
// Page "升级": the level-up table of the chosen character and the restore button.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class LevelUpPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LevelUpPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
