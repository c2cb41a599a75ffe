#pragma once
// The base of the save editor's pages: an EditorPage in the save editor's DisplayText, whose
// boxes that the settings file keeps are shown from and copied into the settings.

#include "common/text/display_text.hpp"
#include "save_editor/core/save_editor_settings.hpp"
#include "ui/editor_page.hpp"

namespace tw {

class SaveEditorPage : public EditorPage {
    Q_OBJECT
  public:
    explicit SaveEditorPage(QWidget* parent);

    // Shows the kept options in the page's boxes (no click handlers run) and hands them to the
    // sections the page binds.
    virtual void showOptions(const SaveEditorSettings&) {}
    // Copies the page's kept boxes into the settings.
    virtual void collectOptions(SaveEditorSettings&) const {}
};

}  // namespace tw
