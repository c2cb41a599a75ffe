#pragma once
// The save editor of game 1 ("Ashgrove").

#include <QWidget>

#include "common/text/display_text.hpp"
#include "ui/editor_services.hpp"

namespace tw {

class SaveEditorWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 787;
    static constexpr int kHeight = 564;

    // A non-modal window owned by the launcher.
    SaveEditorWindow(EditorServices& services, QWidget* launcher);

    DisplayScript displayScript() const { return m_script; }

  private:
    // Passes every text of the window through the display script again, and names this
    // editor in the launcher's caption.
    void applyDisplayTexts();

    EditorServices& m_services;
    QWidget* m_launcher;
    DisplayScript m_script = DisplayScript::Simplified;
};

}  // namespace tw
