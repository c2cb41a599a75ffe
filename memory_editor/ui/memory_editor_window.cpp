#include "memory_editor/ui/memory_editor_window.hpp"

#include <QCloseEvent>

#include "ui/qt_text.hpp"

namespace tw {

namespace {
constexpr std::string_view kProductTitle = "Emberlock";
}

MemoryEditorWindow::MemoryEditorWindow(EditorServices& services, QWidget* launcher)
    : QWidget(launcher, Qt::Window), m_services(services), m_launcher(launcher) {
    setObjectName("古剑贰");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kProductTitle));
    resize(kWidth, kHeight);
    applyDisplayTexts();
}

void MemoryEditorWindow::applyDisplayTexts() {
    if (m_launcher != nullptr) {
        m_launcher->setWindowTitle(ToQString(MemoryEditorDisplayText(m_script, kProductTitle)));
    }
}

void MemoryEditorWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

}  // namespace tw
