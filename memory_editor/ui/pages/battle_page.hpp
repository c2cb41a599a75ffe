#pragma once
// Page "战斗": battle views, the eight battle locks, loot and challenges; item cooldowns.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class BattlePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    BattlePage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
