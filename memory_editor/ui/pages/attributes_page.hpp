#pragma once
// Page "属性": party attributes, skills, incense, star nodes (星蕴) and equipped slots.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class AttributesPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    AttributesPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
