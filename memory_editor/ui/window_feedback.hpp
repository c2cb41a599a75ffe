#pragma once
// The memory editor window's feedback: prompt sounds while "播放提示音乐" is ticked, Notice
// boxes while "弹出提示窗口" is ticked, and the output box "古剑贰场景编辑框1".

#include <QPlainTextEdit>
#include <QPointer>

#include "memory_editor/core/session/editor_feedback.hpp"
#include "memory_editor/core/session/memory_editor_settings.hpp"
#include "ui/editor_services.hpp"

namespace tw {

class WindowFeedback final : public EditorFeedback {
  public:
    explicit WindowFeedback(EditorServices& services) : m_services(services) {}

    // The settings that say whether sounds play and notices show (the core's, once built).
    void useSettings(const MemoryEditorSettings& settings) { m_settings = &settings; }
    void setOutputBox(QPlainTextEdit* box) { m_outputBox = box; }

    void PromptSound(int kind) override;
    bool Notice(std::string_view gbkText) override;
    void Output(std::string_view gbkText) override;
    void ClearOutput() override;

  private:
    EditorServices& m_services;
    const MemoryEditorSettings* m_settings = nullptr;
    QPointer<QPlainTextEdit> m_outputBox;
};

}  // namespace tw
