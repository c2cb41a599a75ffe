/*
 * Turns a question into a modal message box and the button pressed back into a PromptAnswer. The
 * kind of question picks both the buttons shown and the one that Escape counts as, so each case
 * has to set the two together.
 */
#include "ui/message_box_prompt.hpp"

#include <QMessageBox>

#include "ui/qt_text.hpp"

namespace tw {

PromptAnswer MessageBoxPrompt::Ask(const ScreenText& title, const ScreenText& message,
                                   PromptButtons buttons) {
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
        case PromptButtons::Ok:
            break;
        case PromptButtons::OkCancel:
            shown = QMessageBox::Ok | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case PromptButtons::YesNo:
            shown = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case PromptButtons::YesNoCancel:
            shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
    }
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(message), shown, m_parent);
    box.setEscapeButton(escape);
    // With OkCancel, pressing Escape makes exec return Cancel, which has no case of its own and
    // reaches the default branch. An Ok box that is closed returns Ok, its escape button, and so
    // answers PromptAnswer::Ok.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            // Closing the box is the escape answer.
            return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }
}

}  // namespace tw
