/*
 * Lays out the file commands and the boxes describing the open save in a grid, with a hint below.
 * It connects no button clicks itself; the widgets are public so that the owner can do so and fill
 * the boxes.
 */
#include "save_editor/ui/file_bar.hpp"

#include <QGridLayout>

#include "save_editor/ui/editor_texts.hpp"
#include "ui/named_widget.hpp"

namespace tw {

FileBar::FileBar(QWidget* parent)
    : QWidget(parent),
      readButton(Named<QPushButton>(this, "古剑壹搜索超级按钮2")),
      folderBox(Named<QLineEdit>(this, "古剑壹编辑框2")),
      fileNameBox(Named<QLineEdit>(this, "古剑壹编辑框1")),
      versionBox(Named<QLineEdit>(this, "古剑壹编辑框3")),
      saveButton(Named<QPushButton>(this, "古剑壹超级按钮3")),
      refreshButton(Named<QPushButton>(this, "古剑壹超级按钮6")),
      folderButton(Named<QPushButton>(this, "古剑壹超级按钮4")),
      hint(Named<QLabel>(this, "古剑壹透明标签4")) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(readButton, 0, 0);
    layout->addWidget(folderBox, 0, 1);
    layout->addWidget(fileNameBox, 0, 2);
    layout->addWidget(versionBox, 0, 3);
    layout->addWidget(saveButton, 1, 0);
    layout->addWidget(refreshButton, 1, 1);
    layout->addWidget(folderButton, 1, 2);
    layout->addWidget(hint, 2, 0, 1, 4);
    // Spare width is shared 3:2:1 between the columns of the folder, file name and version boxes,
    // so 600 spare pixels give about 300, 200 and 100. Column 0 has no stretch.
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 1);
    // Read-only stops typing, but code can still set the text.
    fileNameBox->setReadOnly(true);
    versionBox->setReadOnly(true);
    // Nothing to save or refresh until a file is chosen.
    saveButton->setEnabled(false);
    refreshButton->setEnabled(false);
    // A non-empty folder enables the open-folder command; an empty one leaves it as it is.
    connect(folderBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged fires for setText as well, so filling the box from code also enables the
        // button.
        if (!text.isEmpty()) {
            folderButton->setEnabled(true);
        }
    });
}

// The constructor sets no captions, so this must run once before the bar is readable and again
// whenever the script changes.
void FileBar::applyTexts(DisplayScript script) {
    readButton->setText(Caption(script, "读取存档数据"));
    saveButton->setText(Caption(script, "保存存档数据"));
    refreshButton->setText(Caption(script, "刷新存档数据"));
    folderButton->setText(Caption(script, "打开存档目录"));
    hint->setText(Caption(script, "点击读取存档按钮，选择要修改的古剑奇谭壹存档读取存档数据"));
}

}  // namespace tw
