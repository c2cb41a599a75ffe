#pragma once
// The controls of one flag list (letters, mirror flowers, chivalry list, entries), the same on
// the pages "书信" and "博物": a bulk selector, a read button, a check list and, for the
// chivalry list, its counter box. Named after the list's control prefix (e.g. "古剑贰书信").

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "memory_editor/core/collections/flag_list.hpp"
#include "ui/editor_page.hpp"

namespace tw::memory_pages {

class FlagListControls {
  public:
    FlagListControls(EditorPage* page, FlagList& list, const std::string& prefix);

    QComboBox* bulk;      // <prefix>组合框1
    QPushButton* read;    // <prefix>超级按钮1
    QListWidget* checks;  // <prefix>选择列表框1
    QLineEdit* counter;   // <prefix>编辑框1, only for a list with a counter
    QWidget* box;         // the controls laid out together

    // The read button's caption and the bulk entries in the page's script.
    void applyTexts();
    // The check list and the counter as the family holds them.
    void refresh();

  private:
    EditorPage* m_page;
    FlagList& m_list;
};

}  // namespace tw::memory_pages
