/*
 * Builds the options page and moves its state both ways between the widgets and
 * SaveEditorSettings. A click stores nothing in the settings here: it only leaves as a signal, and
 * the ticks reach the settings when collectOptions is called, while showOptions does the reverse.
 * Both methods and the constructor walk the same parallel arrays, so one index ties a box to its
 * object name and its settings field. refresh is separate from the options: it refills the item
 * lists from the inventory section, which must be installed by then.
 */
#include "save_editor/ui/settings_page.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "save_editor/core/sections/inventory.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// Entry k here, entry k of kNumberFields and numberBoxes[k] describe the same box, so the arrays
// must be reordered together. Index 2, for example, is the cooking box and showCookingNumbers.
constexpr std::array<const char*, 6> kNumberNames = {"古剑壹地图物品选择框1", "古剑壹书信选择框1",
                                                     "古剑壹烹饪选择框2",     "古剑壹侠义选择框1",
                                                     "古剑壹手册选择框1",     "古剑壹成就选择框1"};
// These numbers only complete the object names of the combo boxes. Each is one more than the
// category at the same index below, so the last list is named 12 and shows category 11.
constexpr std::array<int, 6> kItemListNumbers = {1, 2, 3, 4, 5, 12};
// The item categories of those lists: 攻击, 恢复, 辅助, 材料, 家园 and 剧情.
constexpr std::array<int, 6> kItemListCategories = {0, 1, 2, 3, 4, 11};

// Lines 19 to 24 of the settings file, in the order of the number boxes.
constexpr std::array<bool SaveEditorSettings::*, 6> kNumberFields = {
    &SaveEditorSettings::showMapItemNumbers, &SaveEditorSettings::showLetterNumbers,
    &SaveEditorSettings::showCookingNumbers, &SaveEditorSettings::showChivalryNumbers,
    &SaveEditorSettings::showManualNumbers,  &SaveEditorSettings::showAchievementNumbers};
// Same order as globalBoxes: the box whose name ends in k + 1 is bound to entry k.
constexpr std::array<bool SaveEditorSettings::*, 3> kGlobalFields = {
    &SaveEditorSettings::playPromptSounds, &SaveEditorSettings::watchGameHotkeys,
    &SaveEditorSettings::showPromptWindows};

}  // namespace

// The sections are kept by reference and looked up again at each refresh, so the referenced object
// must outlive the page. Widgets, timers, layout and button group get this page as parent, and Qt
// deletes them with it.
SettingsPage::SettingsPage(QWidget* parent, const InstalledSections& sections)
    : SaveEditorPage(parent),
      readAllButton(Named<QPushButton>(this, QString::fromUtf8("古剑壹设置超级按钮1"))),
      simplifiedButton(Named<QRadioButton>(this, QString::fromUtf8("古剑壹内码单选框1"))),
      traditionalButton(Named<QRadioButton>(this, QString::fromUtf8("古剑壹内码单选框2"))),
      m_sections(sections) {
    auto* layout = new QGridLayout(this);
    for (std::size_t k = 0; k < readBoxes.size(); ++k) {
        readBoxes[k] = Named<QCheckBox>(
            this, QString::fromUtf8("古剑壹读取设置选择框") + QString::number(k + 1));
        // Boxes run down the columns, seven to each: k = 6 lands in row 6 of column 0, and k = 7
        // starts column 1 at row 0.
        layout->addWidget(readBoxes[k], static_cast<int>(k % 7), static_cast<int>(k / 7));
        const int number = static_cast<int>(k) + 1;
        // The clicked signal comes from the user and not from setChecked, so showOptions can set
        // the boxes without reporting changes. The box number is captured by value because k
        // changes as the loop goes on.
        connect(readBoxes[k], &QCheckBox::clicked, this, [this, number](bool on) {
            if (number <= kSectionSettingCount) {
                Q_EMIT sectionClicked(number, on);
            } else {
                Q_EMIT optionClicked();
            }
        });
    }
    layout->addWidget(readAllButton, 7, 0);
    connect(readAllButton, &QPushButton::clicked, this, [this] {
        // The direction of this press is saved before the flag flips. The caption is then renewed
        // from the new flag and announces the next press, while the signal carries the saved
        // value: the first press emits true and leaves the flag false.
        const bool turnOn = m_readAllTurnsOn;
        m_readAllTurnsOn = !turnOn;
        applyOwnTexts();
        Q_EMIT readAllClicked(turnOn);
    });
    for (std::size_t k = 0; k < numberBoxes.size(); ++k) {
        numberBoxes[k] = Named<QCheckBox>(this, QString::fromUtf8(kNumberNames[k]));
        layout->addWidget(numberBoxes[k], static_cast<int>(k), 2);
        connect(numberBoxes[k], &QCheckBox::clicked, this, &SettingsPage::optionClicked);
    }
    for (std::size_t k = 0; k < globalBoxes.size(); ++k) {
        globalBoxes[k] = Named<QCheckBox>(
            this, QString::fromUtf8("古剑壹全局设置选择框") + QString::number(k + 1));
        layout->addWidget(globalBoxes[k], static_cast<int>(k), 3);
        // optionClicked goes out first, so a directly connected receiver has handled the new tick
        // by the time commandDone follows.
        connect(globalBoxes[k], &QCheckBox::clicked, this, [this] {
            Q_EMIT optionClicked();
            Q_EMIT commandDone();
        });
    }
    // The group is exclusive, so checking one script button unchecks the other. showOptions relies
    // on this and only ever checks a button.
    auto* scripts = new QButtonGroup(this);
    scripts->addButton(simplifiedButton);
    scripts->addButton(traditionalButton);
    simplifiedButton->setChecked(true);
    layout->addWidget(simplifiedButton, 4, 3);
    layout->addWidget(traditionalButton, 5, 3);
    for (QRadioButton* button : {simplifiedButton, traditionalButton}) {
        connect(button, &QRadioButton::clicked, this, [this, button] {
            Q_EMIT scriptClicked(button == traditionalButton);
            Q_EMIT commandDone();
        });
    }
    for (std::size_t k = 0; k < itemLists.size(); ++k) {
        itemLists[k] = Named<QComboBox>(
            this, QString::fromUtf8("古剑壹物品组合框") + QString::number(kItemListNumbers[k]));
        // Three lists to a row below the read-all button: k = 0 to 2 fill row 8, and k = 3 to 5
        // fill row 9.
        layout->addWidget(itemLists[k], 8 + static_cast<int>(k / 3), static_cast<int>(k % 3));
    }
    // Design-time pieces without behaviour.
    for (const char* name : {"古剑壹时钟1", "古剑壹战斗时钟1"}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromUtf8(name));
    }
    layout->addWidget(Named<QLabel>(this, QString::fromUtf8("古剑壹图片框1")), 10, 3);
    layout->setRowStretch(11, 1);
    captions({{"古剑壹读取设置选择框1", "读取进度地图等"},
              {"古剑壹读取设置选择框2", "读取物品"},
              {"古剑壹读取设置选择框3", "读取人物属性"},
              {"古剑壹读取设置选择框4", "读取地图物品"},
              {"古剑壹读取设置选择框5", "读取书信"},
              {"古剑壹读取设置选择框6", "读取烹饪"},
              {"古剑壹读取设置选择框7", "读取侠义榜"},
              {"古剑壹读取设置选择框8", "读取灵兽数据"},
              {"古剑壹读取设置选择框9", "读取游戏手册"},
              {"古剑壹读取设置选择框10", "读取聊斋图录"},
              {"古剑壹读取设置选择框11", "读取洞冥广记"},
              {"古剑壹读取设置选择框12", "读取剧情显示"},
              {"古剑壹读取设置选择框13", "文件大小修改后刷新"},
              {"古剑壹读取设置选择框14", "表格列突出显示"},
              {"古剑壹地图物品选择框1", "显示地图物品编号"},
              {"古剑壹书信选择框1", "显示书信编号"},
              {"古剑壹烹饪选择框2", "显示烹饪编号"},
              {"古剑壹侠义选择框1", "显示侠义编号"},
              {"古剑壹手册选择框1", "显示手册编号"},
              {"古剑壹成就选择框1", "显示成就编号"},
              {"古剑壹全局设置选择框1", "播放提示音乐"},
              {"古剑壹全局设置选择框2", "监视游戏热键"},
              {"古剑壹全局设置选择框3", "弹出提示窗口"},
              {"古剑壹内码单选框1", "简体中文"},
              {"古剑壹内码单选框2", "繁体中文"}});
    // The read-all button has no entry in the table above because its caption depends on
    // m_readAllTurnsOn; this call gives it its first text.
    applyOwnTexts();
}

void SettingsPage::applyOwnTexts() {
    readAllButton->setText(text(ReadAllCaption(m_readAllTurnsOn)));
}

// Each list is emptied and filled again, so a selection made in it does not survive a refresh. The
// item id travels as the entry's user data beside the displayed name.
void SettingsPage::refresh() {
    for (std::size_t k = 0; k < itemLists.size(); ++k) {
        QComboBox* list = itemLists[k];
        list->clear();
        for (const InventoryItem& item :
             m_sections.inventory->CategoryList(kItemListCategories[k])) {
            list->addItem(ToQString(item.name), item.id);
        }
    }
}

// Sets the widgets without changing the settings or m_readAllTurnsOn, so the read-all caption does
// not follow the ticks shown here.
void SettingsPage::showOptions(const SaveEditorSettings& settings) {
    for (std::size_t k = 0; k < kSectionSettingCount; ++k) {
        readBoxes[k]->setChecked(settings.read.sections[k]);
    }
    // Indexes count from zero: 12 and 13 are the boxes named 13 and 14, which lie after the
    // section settings and have fields of their own.
    readBoxes[12]->setChecked(settings.read.refreshAfterResize);
    readBoxes[13]->setChecked(settings.highlightGridColumn);
    for (std::size_t k = 0; k < numberBoxes.size(); ++k) {
        numberBoxes[k]->setChecked(settings.*kNumberFields[k]);
    }
    for (std::size_t k = 0; k < globalBoxes.size(); ++k) {
        globalBoxes[k]->setChecked(settings.*kGlobalFields[k]);
    }
    (settings.traditional ? traditionalButton : simplifiedButton)->setChecked(true);
}

// Mirror of showOptions: a setting added to one must be added to the other, or it is lost between
// showing and collecting. Fields without a box on this page keep the values the caller passed in.
void SettingsPage::collectOptions(SaveEditorSettings& settings) const {
    for (std::size_t k = 0; k < kSectionSettingCount; ++k) {
        settings.read.sections[k] = readBoxes[k]->isChecked();
    }
    settings.read.refreshAfterResize = readBoxes[12]->isChecked();
    settings.highlightGridColumn = readBoxes[13]->isChecked();
    for (std::size_t k = 0; k < numberBoxes.size(); ++k) {
        settings.*kNumberFields[k] = numberBoxes[k]->isChecked();
    }
    for (std::size_t k = 0; k < globalBoxes.size(); ++k) {
        settings.*kGlobalFields[k] = globalBoxes[k]->isChecked();
    }
    // One button is enough to read the script, since the exclusive group keeps exactly one of the
    // two checked after the constructor's first choice.
    settings.traditional = traditionalButton->isChecked();
}

}  // namespace tw
