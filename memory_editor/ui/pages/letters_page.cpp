#include "memory_editor/ui/pages/letters_page.hpp"

namespace tw::memory_pages {

LettersPage::LettersPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {}

}  // namespace tw::memory_pages
