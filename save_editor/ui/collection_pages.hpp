#pragma once
// Pages "书信" (letters, chivalry list, game manual) and "博物" (lore book, bestiary, plot
// display): flag lists with their commands and the few boxes of their own.

#include <QCheckBox>
#include <QLineEdit>

#include "save_editor/ui/flag_lists_page.hpp"

namespace tw {

class LettersPage : public FlagListsPage {
    Q_OBJECT
  public:
    LettersPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);
    void refresh() override;

    QLineEdit* chivalryNumbers[2];  // 古剑壹侠义编辑框1, 古剑壹侠义编辑框2

  protected:
    // The first chivalry button, whose caption says what its next press does.
    void applyOwnTexts() override;
};

class LorePage : public FlagListsPage {
    Q_OBJECT
  public:
    LorePage(QWidget* parent, OpenSave& save, const InstalledSections& sections);
    // "统一打怪数量".
    void showOptions(const SaveEditorSettings& settings) override;
    void collectOptions(SaveEditorSettings& settings) const override;

    QCheckBox* uniformCount;  // 古剑壹图录选择框1 "统一打怪数量"
    QLineEdit* killCount;     // 古剑壹图录编辑框1, the bestiary's count box
};

}  // namespace tw
