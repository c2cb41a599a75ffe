#pragma once
// Page "其它": game clock, money, maze time limit, sprint and flight.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class OtherPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    OtherPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
