/*
 * Lays three flag lists side by side and passes text changes and refreshes on to each; reading and
 * editing are left to the shared controls.
 */
#include "memory_editor/ui/pages/letters_page.hpp"

#include <QHBoxLayout>

namespace tw::memory_pages {

// The controls are plain objects held by unique_ptr, and only their box joins the layout. The base
// class is built first, so core() can already be used in the initializers.
LettersPage::LettersPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      letters(std::make_unique<FlagListControls>(
          this, core().collections.List(CollectionListId::Letters), "古剑贰书信")),
      mirrorFlowers(std::make_unique<FlagListControls>(
          this, core().collections.List(CollectionListId::MirrorFlowers), "古剑贰镜花")),
      chivalry(std::make_unique<FlagListControls>(
          this, core().collections.List(CollectionListId::Chivalry), "古剑贰侠义")) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(letters->box, 1);
    layout->addWidget(mirrorFlowers->box, 1);
    layout->addWidget(chivalry->box, 1);
}

void LettersPage::applyOwnTexts() {
    for (FlagListControls* group : {letters.get(), mirrorFlowers.get(), chivalry.get()}) {
        group->applyTexts();
    }
}

void LettersPage::refresh() {
    for (FlagListControls* group : {letters.get(), mirrorFlowers.get(), chivalry.get()}) {
        group->refresh();
    }
}

}  // namespace tw::memory_pages
