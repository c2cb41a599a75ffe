#pragma once
// The save editor's file bar, always visible above the pages: read, save, refresh, open
// folder, and the boxes that show the open save.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "common/text/display_text.hpp"

namespace tw {

class FileBar : public QWidget {
    Q_OBJECT
  public:
    explicit FileBar(QWidget* parent);

    void applyTexts(DisplayScript script);

    QPushButton* readButton;     // 古剑壹搜索超级按钮2
    QLineEdit* folderBox;        // 古剑壹编辑框2
    QLineEdit* fileNameBox;      // 古剑壹编辑框1
    QLineEdit* versionBox;       // 古剑壹编辑框3
    QPushButton* saveButton;     // 古剑壹超级按钮3
    QPushButton* refreshButton;  // 古剑壹超级按钮6
    QPushButton* folderButton;   // 古剑壹超级按钮4
    QLabel* hint;                // 古剑壹透明标签4
};

}  // namespace tw
