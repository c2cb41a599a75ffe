#pragma once
// Page "坐标": position, coordinate list, backup, records, map and walking.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class CoordinatesPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    CoordinatesPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
