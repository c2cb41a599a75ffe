/*
 * Fills a page with one text box and supplies the help text. The created text stays unchanged in
 * m_createdUtf8, and applyOwnTexts replaces the whole box content with its converted form, so
 * edits made in the box are lost.
 */
#include "memory_editor/ui/pages/text_page.hpp"

#include <QVBoxLayout>

#include "ui/named_widget.hpp"

namespace tw::memory_pages {

TextPage::TextPage(QWidget* parent, MemoryPageContext& context, const char* boxName,
                   std::string createdUtf8)
    : MemoryEditorPage(parent, context),
      box(Named<QPlainTextEdit>(this, boxName)),
      m_createdUtf8(std::move(createdUtf8)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // During construction this runs TextPage's own version; box and m_createdUtf8 are already set.
    applyOwnTexts();
}

void TextPage::applyOwnTexts() {
    box->setPlainText(text(m_createdUtf8));
}

std::string MemoryEditorHelpText() {
    return "Emberlock —— 古剑奇谭贰内存修改器\n"
           "\n"
           "使用方法\n"
           "1. 先运行游戏并读取存档，本工具每秒查找一次游戏，找到后自动连接，状态栏显示是否已经连接、版本是否相符。\n"
           "2. 各页的读取按钮读出游戏中的数值；在表格或编辑框中修改后立即写入游戏。\n"
           "3. 勾选锁定框后，本工具按锁定周期（设置页，默认1000毫秒）反复写入，取消勾选即停止。\n"
           "4. 勾选“监视游戏热键”后，设置页热键表中的按键在游戏中也能切换锁定。\n"
           "5. 修改前请先在游戏中存档；关闭本窗口后不再读写游戏。\n"
           "\n"
           "设置保存在“古剑奇谭贰.ini”中，与启动器的设置文件放在同一文件夹。\n";
}

}  // namespace tw::memory_pages
