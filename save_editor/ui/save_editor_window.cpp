#include "save_editor/ui/save_editor_window.hpp"

#include "ui/qt_text.hpp"

namespace tw {

namespace {
constexpr std::string_view kProductTitle = "Ashgrove";
}

SaveEditorWindow::SaveEditorWindow(EditorServices& services, QWidget* launcher)
    : QWidget(launcher, Qt::Window), m_services(services), m_launcher(launcher) {
    setObjectName("古剑壹");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kProductTitle));
    resize(kWidth, kHeight);
    applyDisplayTexts();
}

void SaveEditorWindow::applyDisplayTexts() {
    if (m_launcher != nullptr) {
        m_launcher->setWindowTitle(ToQString(SaveEditorDisplayText(m_script, kProductTitle)));
    }
}

}  // namespace tw
