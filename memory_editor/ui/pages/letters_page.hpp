#pragma once
// Page "书信": letters, mirror flowers (镜花水月) and the chivalry list.

#include <memory>

#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/pages/flag_list_controls.hpp"

namespace tw::memory_pages {

class LettersPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LettersPage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;

    std::unique_ptr<FlagListControls> letters;        // 古剑贰书信…
    std::unique_ptr<FlagListControls> mirrorFlowers;  // 古剑贰镜花…
    std::unique_ptr<FlagListControls> chivalry;       // 古剑贰侠义…

  protected:
    void applyOwnTexts() override;
};

}  // namespace tw::memory_pages
