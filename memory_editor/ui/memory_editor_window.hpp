#pragma once
// The memory editor of game 2 ("Emberlock").

#include <QWidget>

#include "common/text/display_text.hpp"
#include "ui/editor_services.hpp"

namespace tw {

class MemoryEditorWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 787;
    static constexpr int kHeight = 564;

    // A non-modal window owned by the launcher.
    MemoryEditorWindow(EditorServices& services, QWidget* launcher);

    DisplayScript displayScript() const { return m_script; }

  signals:
    // The window's closing step has run; the launcher may open an editor by itself again.
    void closing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void applyDisplayTexts();

    EditorServices& m_services;
    QWidget* m_launcher;
    DisplayScript m_script = DisplayScript::Simplified;
};

}  // namespace tw
