#pragma once
// Qt's own texts (the standard buttons of message boxes and dialogs, the file dialog) in the
// Chinese of the chosen display script, from Qt's translation files (Debian:
// qt6-translations-l10n; on Windows the "translations" folder beside the program).

#include <QString>

#include "common/text/display_text.hpp"

namespace tw {

// The translation file of Qt's own texts for the script ("qtbase_zh_CN.qm" for simplified,
// "qtbase_zh_TW.qm" for traditional): the first found in Qt's translations folder or in a
// "translations" folder beside the program; empty when there is none.
QString QtTranslationFile(DisplayScript script);

// Installs that translation on the application in place of the one installed before. False
// when the file is missing or unreadable: the texts installed before stay (English at first).
bool UseQtTranslations(DisplayScript script);

}  // namespace tw
