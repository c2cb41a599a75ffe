#pragma once
// Page "装备": the equipment bags, and the setting "自由删除装备" that lets activating pieces
// delete them.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <array>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class EquipmentPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    EquipmentPage(QWidget* parent, MemoryPageContext& context);
    void refresh() override;

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildDetails();
    void bind();
    void showPieces();
    void showDetails();

    QComboBox* m_slot;
    QListWidget* m_pieces;
    QListWidget* m_candidates;
    std::array<QLineEdit*, 5> m_elements;  // 木, 火, 水, 土, 金
    QLineEdit* m_bulkValue;
    QComboBox* m_bulk;
    QComboBox* m_stone;
    QComboBox* m_allStones;
    QComboBox* m_replace;
    QCheckBox* m_freeDelete;
};

}  // namespace tw::memory_pages
