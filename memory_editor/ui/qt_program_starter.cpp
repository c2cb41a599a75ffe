/*
 * Implements the three ways the launcher touches the system through Qt: look up a program, open a
 * file, start a process.
 */
#include "memory_editor/ui/qt_program_starter.hpp"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tw {

namespace {
QString PathString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}
}  // namespace

bool QtProgramStarter::Available(std::string_view program) {
    // A bare name is searched in the system's PATH.
    return !QStandardPaths::findExecutable(
                QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
                .isEmpty();
}

bool QtProgramStarter::OpenWithShell(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathString(file)));
}

bool QtProgramStarter::Start(const GameLaunch& launch) {
    QStringList arguments;
    for (const std::string& argument : launch.arguments) {
        arguments << QString::fromStdString(argument);
    }
    // Arguments are passed as a list, so spaces need no quoting, and the started program outlives
    // the editor.
    return QProcess::startDetached(QString::fromStdString(launch.program), arguments,
                                   PathString(launch.workingFolder));
}

}  // namespace tw
