#pragma once
// Page "书信": letters, mirror flowers (镜花水月) and the chivalry list.

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class LettersPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LettersPage(QWidget* parent, MemoryPageContext& context);
};

}  // namespace tw::memory_pages
