/*
 * Runs Qt's open-file dialog for the save commands and hands back one existing file as a path, or
 * nothing when the user cancels.
 */
#include "save_editor/ui/qt_save_file_chooser.hpp"

#include <QFileDialog>

#include "ui/qt_text.hpp"

namespace tw {

QString QtFileFilter(const QString& captionAndPattern) {
    const qsizetype bar = captionAndPattern.indexOf('|');
    // Text without a bar passes unchanged; "Saves|*.sav" has its bar at 5 and becomes "Saves
    // (*.sav)".
    if (bar < 0) {
        return captionAndPattern;
    }
    return captionAndPattern.left(bar) + " (" + captionAndPattern.mid(bar + 1) + ")";
}

std::optional<std::filesystem::path> QtSaveFileChooser::ChooseFile(
    const ScreenText& title, const ScreenText& filter, const std::filesystem::path& folder) {
    QFileDialog dialog(m_parent, ToQString(title),
                       QString::fromStdU16String(folder.generic_u16string()),
                       QtFileFilter(ToQString(filter)));
    dialog.setObjectName(QString::fromUtf8("古剑壹通用对话框1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An empty selection counts as a cancel, so front() below has an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdU16String());
}

}  // namespace tw
