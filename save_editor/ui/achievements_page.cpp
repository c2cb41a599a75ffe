/*
 * Shows map items and game achievements as tickable lists and passes each user action on to the
 * installed sections. A tick goes straight to its section by row number, while a bulk command
 * changes the section first and then refills the list from it. Refilling fires the same change
 * signal as a user's tick, so the fill functions and the tick handlers share m_filling to tell
 * them apart. Options and recorded rows travel separately, between the widgets and the settings.
 */
#include "save_editor/ui/achievements_page.hpp"

#include <QGridLayout>
#include <functional>

#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// The item joins the list on construction, so setting its flags and check state makes the list
// emit itemChanged; callers hold m_filling set around this call.
void ShowCheckItems(QListWidget* list, const std::vector<std::pair<QString, bool>>& items) {
    list->clear();
    for (const auto& [text, ticked] : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so group must be declared before
// the widgets that take it as their parent.
AchievementsPage::AchievementsPage(QWidget* parent, OpenSave& save,
                                   const InstalledSections& sections)
    : SaveEditorPage(parent),
      mapItems(Named<QListWidget>(this, "古剑壹物品选择列表框1")),
      mapItemButtons{Named<QPushButton>(this, "古剑壹地图物品超级按钮1"),
                     Named<QPushButton>(this, "古剑壹地图物品超级按钮2")},
      group(Named<QGroupBox>(this, "古剑壹分组框1")),
      achievements(Named<QListWidget>(group, "古剑壹选择列表框8")),
      uniformCount(Named<QCheckBox>(group, "古剑壹成就选择框2")),
      countBox(Named<QLineEdit>(group, "古剑壹图录编辑框2")),
      scoreLabel(Named<QLabel>(group, "古剑壹成就透明标签1")),
      scoreBox(Named<QLineEdit>(group, "古剑壹成就分数编辑框1")),
      achievementButtons{Named<QPushButton>(group, "古剑壹搜索超级按钮34"),
                         Named<QPushButton>(group, "古剑壹搜索超级按钮33"),
                         Named<QPushButton>(group, "古剑壹搜索超级按钮32"),
                         Named<QPushButton>(group, "古剑壹搜索超级按钮35")},
      recordedBox(Named<QPlainTextEdit>(this, "古剑壹场景编辑框4")),
      m_save(save),
      m_sections(sections) {
    // Set before any signal is connected, so the count handler does not run here; showOptions
    // hands this text to the section.
    countBox->setText("99");
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(achievements, 0, 0, 1, 4);
    groupLayout->addWidget(uniformCount, 1, 0);
    groupLayout->addWidget(countBox, 1, 1);
    groupLayout->addWidget(scoreLabel, 1, 2);
    groupLayout->addWidget(scoreBox, 1, 3);
    for (std::size_t k = 0; k < achievementButtons.size(); ++k) {
        groupLayout->addWidget(achievementButtons[k], 2, static_cast<int>(k));
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(mapItems, 0, 0, 1, 2);
    layout->addWidget(mapItemButtons[0], 1, 0);
    layout->addWidget(mapItemButtons[1], 1, 1);
    layout->addWidget(group, 0, 2, 2, 1);
    layout->addWidget(recordedBox, 2, 0, 1, 3);
    layout->setColumnStretch(2, 2);
    captions({{"古剑壹地图物品超级按钮1", "地图物品全部得到"},
              {"古剑壹地图物品超级按钮2", "地图物品全部重得"},
              {"古剑壹分组框1", "游戏成就(userdata.SAV)"},
              {"古剑壹成就透明标签1", "成就分数"},
              {"古剑壹成就选择框2", "统一成就"},
              {"古剑壹搜索超级按钮34", "全部开启"},
              {"古剑壹搜索超级按钮33", "全部关闭"},
              {"古剑壹搜索超级按钮32", "全部阅读"},
              {"古剑壹搜索超级按钮35", "全部未读"}});

    // The row serves as the section's item index, so the list must keep the order of Items(). Only
    // a tick the section accepts marks the save edited.
    connect(mapItems, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling && m_sections.mapItems->SetTaken(m_save, mapItems->row(item),
                                                        item->checkState() == Qt::Checked)) {
            Q_EMIT edited();
        }
    });
    // The sections are looked up at each click: a script switch installs new ones.
    const std::array<std::function<void()>, 2> mapCommands = {
        [this] { m_sections.mapItems->TakeAll(m_save); },
        [this] { m_sections.mapItems->RestoreAll(m_save); }};
    // The command is copied into the handler because the array is gone once the constructor
    // returns.
    for (std::size_t k = 0; k < mapItemButtons.size(); ++k) {
        connect(mapItemButtons[k], &QPushButton::clicked, this, [this, command = mapCommands[k]] {
            command();
            showMapItems();
            Q_EMIT edited();
            Q_EMIT commandDone();
        });
    }
    connect(achievements, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling && m_sections.achievements->SetTicked(m_save, achievements->row(item),
                                                             item->checkState() == Qt::Checked)) {
            Q_EMIT edited();
        }
    });
    // The order must match achievementButtons, since button k runs command k.
    const std::array<std::function<void()>, 4> commands = {
        [this] { m_sections.achievements->OpenAll(m_save); },
        [this] { m_sections.achievements->CloseAll(m_save); },
        [this] { m_sections.achievements->ReadAll(m_save); },
        [this] { m_sections.achievements->UnreadAll(m_save); }};
    for (std::size_t k = 0; k < achievementButtons.size(); ++k) {
        connect(achievementButtons[k], &QPushButton::clicked, this, [this, command = commands[k]] {
            command();
            showAchievements();
            Q_EMIT edited();
            Q_EMIT commandDone();
        });
    }
    // clicked fires for the user's clicks but not for setChecked, so showing the settings does not
    // report an option change.
    connect(uniformCount, &QCheckBox::clicked, this, [this](bool on) {
        m_sections.achievements->SetUniformCount(on);
        Q_EMIT optionClicked();
    });
    // The text is stored even when no count is changed by it. With no row selected, currentRow()
    // passes -1. Redrawing keeps the selected row, so further typing still applies to the same
    // one.
    connect(countBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_sections.achievements->SetCountText(QStringToGbk(text));
        if (m_sections.achievements->SetSelectedCount(m_save, achievements->currentRow())) {
            showAchievements();
            Q_EMIT edited();
        }
    });
    // textEdited ignores setText, so refresh() can fill the box without marking the save edited.
    // SetScoreText is not given the save, hence the explicit MarkEdited.
    connect(scoreBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_sections.achievements->SetScoreText(QStringToGbk(text));
        MarkEdited(m_save);
        Q_EMIT edited();
    });
}

// setChecked does not run the clicked handler, and an unchanged count box sends no signal, so both
// values are handed to the section directly.
void AchievementsPage::showOptions(const SaveEditorSettings& settings) {
    uniformCount->setChecked(settings.uniformAchievementCount);
    m_sections.achievements->SetUniformCount(settings.uniformAchievementCount);
    m_sections.achievements->SetCountText(QStringToGbk(countBox->text()));
}

// The rows come from the text box as it stands, so its current content is what reaches the
// settings.
void AchievementsPage::collectOptions(SaveEditorSettings& settings) const {
    settings.uniformAchievementCount = uniformCount->isChecked();
    settings.recordedRows = SplitRecordedText(QStringToGbk(recordedBox->toPlainText()));
}

void AchievementsPage::showRecordedRows(const std::vector<std::string>& rows) {
    recordedBox->clear();
    addRecordedRows(rows);
}

// Every added row ends with a newline, so a later call starts its first row on a new line.
void AchievementsPage::addRecordedRows(const std::vector<std::string>& rows) {
    QString text = recordedBox->toPlainText();
    for (const std::string& row : rows) {
        text += GbkToQString(row) + "\n";
    }
    recordedBox->setPlainText(text);
}

// A score position of 0 empties the box, so a score from an earlier file does not stay on show.
void AchievementsPage::refresh() {
    showMapItems();
    showAchievements();
    const AchievementsFileSection& file = *m_sections.achievements;
    scoreBox->setText(file.ScorePos() ? GbkToQString(file.ScoreText()) : QString());
}

void AchievementsPage::showMapItems() {
    const MapItemsSection& section = *m_sections.mapItems;
    std::vector<std::pair<QString, bool>> items;
    for (int k = 0; k < static_cast<int>(section.Items().size()); ++k) {
        items.emplace_back(ToQString(section.ItemText(k)),
                           section.Items()[static_cast<std::size_t>(k)].taken);
    }
    m_filling = true;
    ShowCheckItems(mapItems, items);
    m_filling = false;
}

void AchievementsPage::showAchievements() {
    const AchievementsFileSection& file = *m_sections.achievements;
    std::vector<std::pair<QString, bool>> items;
    for (int k = 0; k < file.ItemCount(); ++k) {
        // Each entry fills two rows, the even one for opened and the odd one for read: row 4 is
        // entry 2 opened, row 5 is entry 2 read.
        const AchievementEntry& entry = file.Entries()[static_cast<std::size_t>(k / 2)];
        items.emplace_back(ToQString(file.ItemText(k)), k % 2 == 0 ? entry.opened : entry.read);
    }
    // Refilling clears the list and with it the current row, so the row is saved first and set
    // again afterwards; -1 leaves nothing selected.
    const int selected = achievements->currentRow();
    m_filling = true;
    ShowCheckItems(achievements, items);
    achievements->setCurrentRow(selected);
    m_filling = false;
}

}  // namespace tw
