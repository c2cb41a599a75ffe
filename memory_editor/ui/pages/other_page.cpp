/*
 * Shows a few basic game values as rows of text boxes and writes them back as the user types. Each
 * box is tied to one text field of the core's boxes and to the method that writes its group, so
 * typing stores the text first and then calls that method. The read button goes the other way: the
 * core reads the game, then refresh copies its texts into the boxes.
 */
#include "memory_editor/ui/pages/other_page.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "memory_editor/ui/pages/gbk_boxes.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

OtherPage::OtherPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {
    BasicValues& basic = core().basicValues;
    using B = BasicValueBoxes;
    using V = BasicValues;
    // Boxes of one row share a write method, so typing minutes stores only that text, but
    // WriteTime is called for the clock as a whole. The row order must match heads below, which is
    // indexed by the same row number.
    const std::vector<std::vector<QLineEdit*>> rows = {
        {valueBox("古剑贰时间编辑框1", &B::clockHours, &V::WriteTime),
         valueBox("古剑贰时间编辑框2", &B::clockMinutes, &V::WriteTime),
         valueBox("古剑贰时间编辑框3", &B::clockSeconds, &V::WriteTime)},
        {valueBox("古剑贰金钱编辑框1", &B::gold, &V::WriteMoney),
         valueBox("古剑贰金钱编辑框2", &B::silver, &V::WriteMoney),
         valueBox("古剑贰金钱编辑框3", &B::copper, &V::WriteMoney)},
        {valueBox("古剑贰迷宫时限编辑框1", &B::mazeHours, &V::WriteMaze),
         valueBox("古剑贰迷宫时限编辑框2", &B::mazeMinutes, &V::WriteMaze),
         valueBox("古剑贰迷宫时限编辑框3", &B::mazeSeconds, &V::WriteMaze)},
        {valueBox("古剑贰冲刺编辑框1", &B::sprint, &V::WriteSprint)},
        {valueBox("古剑贰谗鸡编辑框1", &B::flight, &V::WriteFlight)}};

    auto* maze = Named<QCheckBox>(this, "古剑贰迷宫时限选择框1");
    auto* sprint = Named<QCheckBox>(this, "古剑贰冲刺选择框1");
    auto* flight = Named<QCheckBox>(this, "古剑贰谗鸡选择框1");
    // These check boxes act as row headings and also switch the locks they are bound to here.
    locks().bind(maze, basic.MazeLock(), "古剑贰迷宫时限时钟1");
    locks().bind(sprint, basic.SprintLock(), "古剑贰冲刺时钟1");
    locks().bind(flight, basic.FlightLock(), "古剑贰谗鸡时钟1");
    const std::vector<QWidget*> heads = {Named<QLabel>(this, "古剑贰时间标签1"),
                                         Named<QLabel>(this, "古剑贰金钱标签1"), maze, sprint,
                                         flight};

    auto* values = Named<QGroupBox>(this, "古剑贰其它分组框1");
    auto* grid = new QGridLayout(values);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int r = static_cast<int>(row);
        grid->addWidget(heads[row], r, 0);
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            // Column 0 holds the heading, so box 0 goes to column 1 and box 2 to column 3.
            grid->addWidget(rows[row][column], r, static_cast<int>(column) + 1);
        }
    }
    // The boxes end at column 3, so the empty column 4 takes the spare width.
    grid->setColumnStretch(4, 1);

    auto* read = Named<QPushButton>(this, "古剑贰属性超级按钮2");
    connect(read, &QPushButton::clicked, this, [this] {
        core().basicValues.ReadBasicValues();
        refresh();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(values);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    captions({{"古剑贰时间标签1", "游戏时间　时分秒"},
              {"古剑贰金钱标签1", "游戏金钱　金银铜"},
              {"古剑贰迷宫时限选择框1", "无厌伽蓝时间"},
              {"古剑贰冲刺选择框1", "锁定冲刺"},
              {"古剑贰谗鸡选择框1", "长城飞行"},
              {"古剑贰属性超级按钮2", "读取数据"}});
}

// Creates a box and records it with its text field, so refresh can fill it later. The two member
// pointers let one handler serve every box.
QLineEdit* OtherPage::valueBox(const char* name, std::string BasicValueBoxes::*text,
                               void (BasicValues::*write)()) {
    auto* box = Named<QLineEdit>(this, name);
    box->setMaximumWidth(120);
    m_boxes.push_back({box, text});
    // Only typing writes: a refresh that shows what was read must not write it back.
    connect(box, &QLineEdit::textEdited, this, [this, text, write](const QString& typed) {
        BasicValues& basic = core().basicValues;
        // The text must be stored before the write method runs, because that method takes no
        // argument and works from the object's own state.
        basic.boxes.*text = QStringToGbk(typed);
        (basic.*write)();
    });
    return box;
}

// Copies the stored texts into the boxes and does not read the game, so ReadBasicValues has to run
// first for fresh values.
void OtherPage::refresh() {
    const BasicValueBoxes& boxes = core().basicValues.boxes;
    for (const ValueBox& value : m_boxes) {
        ShowGbk(value.box, boxes.*value.text);
    }
}

}  // namespace tw::memory_pages
