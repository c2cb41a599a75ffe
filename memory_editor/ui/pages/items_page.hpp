#pragma once
// Page "物品烹饪": the item grid of the chosen bag, search and set-all; cooking boxes, lists and
// selectors.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class ItemsPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    ItemsPage(QWidget* parent, MemoryPageContext& context);
    void refresh() override;

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildItems();
    QWidget* buildCooking();
    void bindItems();
    void bindCooking();
    void showStacks();
    void showCooking();

    QComboBox* m_bag;
    QTableWidget* m_grid;
    QLineEdit* m_allCount;
    QPushButton* m_setAll;
    QLineEdit* m_searchText;
    QString m_searchHint;  // the hint the name box started with, in the script shown
    QPushButton* m_search;
    int m_row = 0;
    int m_column = 0;

    QPushButton* m_readCooking;
    QLineEdit* m_level;
    QLineEdit* m_experience;
    QLineEdit* m_kitchen;
    QLineEdit* m_threshold;
    QLineEdit* m_bulkExperience;
    QComboBox* m_bulk;
    QComboBox* m_category;
    QListWidget* m_learned;
    QListWidget* m_dishes;
};

}  // namespace tw::memory_pages
