/*
 * Turns the core's feedback calls into sounds, notices and output text. Settings and output box
 * are attached after construction; until then sounds and output are dropped and Notice answers
 * true.
 */
#include "memory_editor/ui/window_feedback.hpp"

#include <QTextCursor>

#include "sounds/prompt_sound.hpp"
#include "ui/qt_text.hpp"

namespace tw {

void WindowFeedback::PromptSound(int kind) {
    if (m_settings != nullptr) {
        PlayPromptSound(m_services.sound, m_settings->playSounds, kind);
    }
}

bool WindowFeedback::Notice(std::string_view gbkText) {
    if (m_settings == nullptr) {
        return true;
    }
    std::string message(gbkText);
    return MemoryEditorNotice(m_services.prompt, m_settings->popups, m_settings->script, message) ==
           0;
}

void WindowFeedback::Output(std::string_view gbkText) {
    if (m_outputBox == nullptr || m_settings == nullptr) {
        return;
    }
    // Appended as it stands: the callers end their lines themselves.
    QTextCursor end(m_outputBox->document());
    // A separate cursor appends at the end wherever the user has put the box's own cursor.
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(MemoryEditorDisplayText(m_settings->script, gbkText)));
}

void WindowFeedback::ClearOutput() {
    if (m_outputBox != nullptr) {
        m_outputBox->clear();
    }
}

}  // namespace tw
