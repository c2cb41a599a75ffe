/*
 * Declares the attributes page, whose build functions arrange its widgets, bind functions connect
 * them to the core and show functions copy the core's state back.
 */
#pragma once
// Page "属性": party attributes, skills, incense, star nodes (星蕴) and equipped slots.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/pages/page_widgets.hpp"

namespace tw::memory_pages {

class AttributesPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    AttributesPage(QWidget* parent, MemoryPageContext& context);
    void refresh() override;

  protected:
    // Called by the bulk text handler too, so it must stay callable at any time after
    // construction.
    void applyOwnTexts() override;

  private:
    QWidget* buildAttributes();
    QWidget* buildEquipment();
    QWidget* buildSkillsAndStars();
    void bindAttributes();
    void bindHotSpringAndSlots();
    void bindSkillsAndStars();
    void showParty();
    void showAttributes();
    void showHotSpringAndSlots();
    void showSkills();
    void showStars();

    OpeningComboBox* m_character;
    QTableWidget* m_attributes;
    QComboBox* m_bulk;
    QLineEdit* m_bulkText;
    QPushButton* m_restore;
    QComboBox* m_incense;
    std::array<QLineEdit*, 3> m_time;  // hours, minutes, seconds
    std::array<QComboBox*, kEquipmentSlots> m_slots;
    // Must stay declared before m_skill, as m_stars before its two selectors: members are
    // initialised in declaration order, and those selectors take the grid's viewport as parent.
    QTableWidget* m_skills;
    QComboBox* m_skill;
    QTableWidget* m_stars;
    QComboBox* m_starState;
    QComboBox* m_starElement;
};

}  // namespace tw::memory_pages
