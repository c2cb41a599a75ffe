#pragma once
// The base of every page of both editors: the page's fixed texts in one table keyed by control
// name (captions, grid headers, fixed list entries), passed through its editor's DisplayText
// whenever the script changes; a refresh that shows what its family holds; and the signals its
// window listens to. Windows keep their pages in a list and loop over it.

#include <QComboBox>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"

namespace tw {

// An editor's DisplayText (SaveEditorDisplayText, MemoryEditorDisplayText, ...).
using DisplayTextFunction = ScreenText (*)(DisplayScript, std::string_view gbk);

class EditorPage : public QWidget {
    Q_OBJECT
  public:
    EditorPage(QWidget* parent, DisplayTextFunction displayText);

    // Every fixed text of the page in the given script, then the page's own texts.
    void applyTexts(DisplayScript script);
    // Shows what the page's family holds now (after a read, an attach or another page's edit).
    virtual void refresh() {}

    DisplayScript script() const { return m_script; }
    // A UTF-8 literal of the window as the page shows it now.
    QString text(std::string_view utf8) const;
    // A GBK text (a game's or a catalog's) as the page shows it now.
    QString gbkText(std::string_view gbk) const;

  Q_SIGNALS:
    // The page changed what it edits: the window refreshes what other pages show of it.
    void edited();
    // A user command of the page ended: the window plays the prompt sound.
    void commandDone();
    // A setting that the editor's settings file keeps was clicked: the window stores it.
    void optionClicked();

  protected:
    struct FixedText {
        const char* control;  // objectName
        const char* utf8;
    };
    // Captions of buttons, check boxes, labels and group boxes, found by control name.
    void captions(std::initializer_list<FixedText> table);
    // A grid's column headers.
    void headers(QTableWidget* grid, std::initializer_list<const char*> utf8);
    // A grid's row headers.
    void rowHeaders(QTableWidget* grid, std::initializer_list<const char*> utf8);
    // A selector's fixed entries; the chosen position is kept across script switches.
    void entries(QComboBox* box, std::initializer_list<const char*> utf8);
    // Texts the page builds itself (catalog-derived lists, captions that show values).
    virtual void applyOwnTexts() {}

  private:
    void applyFixedTexts();

    struct Headers {
        QTableWidget* grid;
        Qt::Orientation side;
        std::vector<std::string> utf8;
    };
    struct Entries {
        QComboBox* box;
        std::vector<std::string> utf8;
    };
    DisplayTextFunction m_displayText;
    DisplayScript m_script = DisplayScript::Simplified;
    std::vector<std::pair<QString, std::string>> m_captions;
    std::vector<Headers> m_headers;
    std::vector<Entries> m_entries;
};

}  // namespace tw
