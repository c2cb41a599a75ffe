#pragma once
// Page "升级": the level-up table of the chosen character and the restore button.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/pages/page_widgets.hpp"

namespace tw::memory_pages {

class LevelUpPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    LevelUpPage(QWidget* parent, MemoryPageContext& context);
    void refresh() override;

  protected:
    void applyOwnTexts() override;

  private:
    void bind();
    void showParty();
    void showGrid();

    OpeningComboBox* m_character;
    QComboBox* m_level;
    QComboBox* m_bulk;
    QLineEdit* m_value;
    QPushButton* m_restore;
    QTableWidget* m_grid;
};

}  // namespace tw::memory_pages
