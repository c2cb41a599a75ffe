#pragma once
// Page "table": the data table file viewer.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class TablePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    TablePage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
