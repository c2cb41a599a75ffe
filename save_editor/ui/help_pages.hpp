#pragma once
// Pages "攻略" and "说明": two read-only texts, kept as written and shown in the display
// script.

#include <QPlainTextEdit>
#include <string_view>

#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class HelpPage : public SaveEditorPage {
    Q_OBJECT
  public:
    // The box is named boxName; utf8 is the text as written.
    HelpPage(QWidget* parent, const char* boxName, std::string_view utf8);

    QPlainTextEdit* box;

  protected:
    void applyOwnTexts() override;

  private:
    std::string_view m_utf8;
};

// 古剑壹说明编辑框2, the guide page.
HelpPage* MakeGuidePage(QWidget* parent);
// 古剑壹说明编辑框1, the instructions page.
HelpPage* MakeInstructionsPage(QWidget* parent);

}  // namespace tw
