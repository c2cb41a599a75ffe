/*
 * Builds the achievements page and ties its widgets to the achievements object in the core. User
 * actions go to that object, either as a command followed by refresh() or as typed text passed
 * straight on, and refresh() copies the object's state back into the list, boxes and selectors.
 * The constructor makes and lays out the widgets, fills in their texts and connects the signals
 * last. Text is converted between the core's GBK strings and QString on the way through.
 */
#include "memory_editor/ui/pages/achievements_page.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "memory_editor/ui/pages/page_widgets.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// Widget names count from 1 while the arrays here count from 0, so an index is passed with its
// group's first number added.
std::string Numbered(const char* utf8, int n) {
    return std::string(utf8) + std::to_string(n);
}

// A selector showing a field read from the game: a value it has no entry for shows none.
int ChoiceIndex(std::int64_t value, int count) {
    // The range is tested on the 64-bit value before the cast, so a large value cannot be narrowed
    // into a valid index. With count 5, a value of 4 gives 4, while 5 and -1 both give -1.
    return value >= 0 && value < count ? static_cast<int>(value) : -1;
}

}  // namespace

AchievementsPage::AchievementsPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      outputBox(Named<QPlainTextEdit>(this, "古剑贰场景编辑框1")),
      filter(Named<QComboBox>(this, "古剑贰成就组合框1")),
      list(Named<QListWidget>(this, "古剑贰成就超级列表框1")),
      bulk(Named<QComboBox>(this, "古剑贰成就组合框5")) {
    for (int i = 0; i < 7; ++i) {
        boxes[i] = Named<QLineEdit>(this, Numbered("古剑贰成就编辑框", i + 1).c_str());
    }
    // Selector 1 is the filter and selector 5 the bulk one, so these three take numbers 2 to 4.
    for (int i = 0; i < 3; ++i) {
        choices[i] = Named<QComboBox>(this, Numbered("古剑贰成就组合框", i + 2).c_str());
    }
    boxes[5]->setReadOnly(true);

    // The record's fields, each box with its label; the selectors under them.
    auto* fields = new QFormLayout;
    // Number 5 is left out because that box holds the bulk value and goes beside the bulk selector
    // below.
    for (const int n : {1, 2, 3, 4, 6, 7}) {
        fields->addRow(Named<QLabel>(this, Numbered("古剑贰成就标签", n).c_str()), boxes[n - 1]);
    }
    auto* details = new QVBoxLayout;
    details->addWidget(filter);
    details->addLayout(fields);
    for (QComboBox* choice : choices) {
        details->addWidget(choice);
    }
    auto* bulkRow = new QHBoxLayout;
    bulkRow->addWidget(bulk, 2);
    bulkRow->addWidget(boxes[4], 1);
    details->addLayout(bulkRow);
    details->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list, 3);
    layout->addLayout(details, 2);
    layout->addWidget(outputBox, 3);

    captions({{"古剑贰成就标签1", "成就代码"},
              {"古剑贰成就标签2", "当前次数"},
              {"古剑贰成就标签3", "最大次数"},
              {"古剑贰成就标签4", "得到分数"},
              {"古剑贰成就标签6", "成就地址"},
              {"古剑贰成就标签7", "总分数"}});
    entries(filter, {"【读取全部】", "【读取故事】", "【读取战斗】", "【读取世界】", "【读取藏宝】",
                     "【读取挑战】"});
    entries(choices[0], {"显示为进度", "显示为次数"});
    entries(choices[1], {"【故事】", "【战斗】", "【世界】", "【藏宝】", "【挑战】"});
    entries(choices[2], {"关闭", "开启"});
    // QComboBox emits activated for a user's choice, not for this call, so preselecting the first
    // entry reads nothing.
    filter->setCurrentIndex(0);
    connectControls();
}

// The handlers keep a reference to the core's achievements object, so it must live as long as
// these connections.
void AchievementsPage::connectControls() {
    Achievements& family = core().collections.achievements;
    connect(filter, &QComboBox::activated, this, [this, &family](int position) {
        // The position goes to the core as it is, so the order of the filter's entries, 0 for all
        // and 1 to 5 for the categories, must match what Read() takes.
        family.Read(static_cast<std::size_t>(position));
        refresh();
    });
    connect(list, &QListWidget::itemActivated, this, [this, &family] {
        const int row = list->currentRow();
        family.Select(row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row))
                               : std::nullopt);
        refresh();
    });
    // The number boxes write the selected record as they are typed; the code box never does.
    connect(boxes[0], &QLineEdit::textEdited, this,
            [&family](const QString& text) { family.EditCode(QStringToGbk(text)); });
    // Kept in box order from boxes[1] on: i = 0 pairs boxes[1] with CurrentCount, i = 2 pairs
    // boxes[3] with Score.
    const std::array<AchievementBox, 3> written = {
        AchievementBox::CurrentCount, AchievementBox::MaximumCount, AchievementBox::Score};
    for (int i = 0; i < 3; ++i) {
        connect(boxes[i + 1], &QLineEdit::textEdited, this,
                [&family, box = written[i]](const QString& text) {
                    family.EditBox(box, QStringToGbk(text));
                });
    }
    connect(boxes[6], &QLineEdit::textEdited, this,
            [&family](const QString& text) { family.EditTotalScore(QStringToGbk(text)); });
    // The bulk value is kept for the bulk selector, whose three entries show it.
    boxes[4]->setText(GbkToQString(family.boxes.bulkValue));
    connect(boxes[4], &QLineEdit::textChanged, this, [this, &family](const QString& text) {
        family.boxes.bulkValue = QStringToGbk(text);
        applyOwnTexts();
    });
    const std::array<AchievementChoice, 3> chosen = {
        AchievementChoice::DisplayKind, AchievementChoice::Category, AchievementChoice::Achieved};
    for (int i = 0; i < 3; ++i) {
        connect(choices[i], &QComboBox::activated, this,
                [&family, choice = chosen[i]](int position) {
                    family.Choose(choice, static_cast<std::size_t>(position));
                });
    }
    connect(bulk, &QComboBox::activated, this, [this, &family](int position) {
        family.Bulk(static_cast<std::size_t>(position));
        refresh();
    });
}

void AchievementsPage::applyOwnTexts() {
    QStringList captions;
    for (const std::string& caption : core().collections.achievements.BulkCaptions()) {
        captions << gbkText(caption);
    }
    FillSelector(bulk, captions);
}

void AchievementsPage::refresh() {
    const Achievements& family = core().collections.achievements;
    QStringList texts;
    for (const AchievementListEntry& entry : family.Entries()) {
        texts << gbkText(entry.text);
    }
    // The rows have to be in place before one of them can be made current below.
    FillList(list, texts);
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(family.Selected() ? static_cast<int>(*family.Selected()) : -1);
    }
    const AchievementBoxes& shown = family.boxes;
    // The order is that of the boxes array, not of the form on screen: index 4 is the bulk value,
    // index 5 the address and index 6 the total score.
    const std::array<const std::string*, 7> texts7 = {
        &shown.code,      &shown.currentCount, &shown.maximumCount, &shown.score,
        &shown.bulkValue, &shown.address,      &shown.totalScore};
    for (int i = 0; i < 7; ++i) {
        ShowText(boxes[i], GbkToQString(*texts7[i]));
    }
    // The two on/off fields show "on" for any value but 0.
    const std::array<int, 3> indices = {shown.displayKind != 0 ? 1 : 0,
                                        ChoiceIndex(shown.category, 5),
                                        shown.achieved != 0 ? 1 : 0};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(choices[i]);
        // A displayKind of 3 selects entry 1, while a category of 7 leaves its selector without a
        // choice.
        choices[i]->setCurrentIndex(indices[i]);
    }
    applyOwnTexts();
}

}  // namespace tw::memory_pages
