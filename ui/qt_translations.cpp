/*
 * Finds the Qt translation file for a display script and swaps it in as the application's
 * translator. The application object owns the installed translator, so nothing here has to be kept
 * between calls.
 */
#include "ui/qt_translations.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tw {

namespace {

// The installed translator is a child of the application under this name, so a switch of
// script finds and replaces it without a global of our own.
constexpr const char* kTranslatorName = "tallowin-qt-translations";

}  // namespace

QString QtTranslationFile(DisplayScript script) {
    const QString name = script == DisplayScript::Traditional ? QStringLiteral("qtbase_zh_TW.qm")
                                                              : QStringLiteral("qtbase_zh_CN.qm");
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))}) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile()) {
            return file.filePath();
        }
    }
    return {};
}

bool UseQtTranslations(DisplayScript script) {
    QCoreApplication* app = QCoreApplication::instance();
    const QString file = QtTranslationFile(script);
    if (app == nullptr || file.isEmpty()) {
        return false;
    }
    // The new file is loaded before the old translator is touched, so a failed load leaves the old
    // one installed. Until release, the unique_ptr frees the new translator on that early return.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) {
        return false;
    }
    if (auto* old = app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // The name lets the next call find this translator, and findChild looks only at direct
    // children, so the parent must be the application itself. That parent also takes over
    // ownership before release gives it up.
    translator->setObjectName(kTranslatorName);
    translator->setParent(app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

}  // namespace tw
