#pragma once
// Asks the user's questions with message boxes.

#include <QPointer>
#include <QWidget>

#include "common/prompt.hpp"

namespace tw {

class MessageBoxPrompt final : public Prompt {
  public:
    explicit MessageBoxPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    PromptAnswer Ask(const ScreenText& title, const ScreenText& message,
                     PromptButtons buttons) override;

  private:
    QPointer<QWidget> m_parent;
};

}  // namespace tw
