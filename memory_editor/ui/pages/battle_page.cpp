#include "memory_editor/ui/pages/battle_page.hpp"

namespace tw::memory_pages {

BattlePage::BattlePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
