#pragma once
// Pages "攻略" and "说明": two read-only texts, kept as written and shown in the display
// script.

#include <QPlainTextEdit>

#include "common/text/display_text.hpp"

namespace tw {

// 古剑壹说明编辑框2, the guide page.
QPlainTextEdit* MakeGuideBox(QWidget* parent);
// 古剑壹说明编辑框1, the instructions page.
QPlainTextEdit* MakeInstructionsBox(QWidget* parent);
// Shows the stored text of the box (the one it was made with) in the script.
void ApplyHelpText(QPlainTextEdit* box, DisplayScript script);

}  // namespace tw
