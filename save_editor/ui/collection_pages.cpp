/*
 * Describes the flag lists of two pages as tables: each group names a list widget, the section it
 * shows and its buttons, each with a command that runs on the section and the open save. The
 * tables go to the FlagListsPage constructor. The pages then reach their lists by group index to
 * add what the tables don't hold: two number boxes and a changing caption on LettersPage, a check
 * box and a count box on LorePage. Text typed in those boxes goes to the section first, and
 * edited() follows.
 */
#include "save_editor/ui/collection_pages.hpp"

#include <algorithm>

#include "save_editor/core/sections/flag_list.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

using Command = std::function<void(FlagListSection&, OpenSave&)>;

// The section arrives as a parameter and nothing is captured, so one command object can serve
// several lists.
const Command kOpenAll = [](FlagListSection& l, OpenSave& s) { l.OpenAll(s); };
const Command kCloseAll = [](FlagListSection& l, OpenSave& s) { l.CloseAll(s); };
const Command kReadAll = [](FlagListSection& l, OpenSave& s) { l.ReadAll(s); };
const Command kUnreadAll = [](FlagListSection& l, OpenSave& s) { l.UnreadAll(s); };

// The four buttons of a list that opens, closes, reads and unreads.
std::vector<FlagListButton> FourButtons(const char* open, const char* close, const char* read,
                                        const char* unread, const char* names[4]) {
    // The names must come in the order open, close, read, unread. The callers' arrays are local,
    // but the strings in them are literals and outlive the call.
    return {{names[0], open, kOpenAll},
            {names[1], close, kCloseAll},
            {names[2], read, kReadAll},
            {names[3], unread, kUnreadAll}};
}

std::vector<FlagListGroup> LetterGroups() {
    const char* letters[4] = {"古剑壹书信超级按钮1", "古剑壹书信超级按钮2", "古剑壹书信超级按钮3",
                              "古剑壹书信超级按钮4"};
    const char* manual[4] = {"古剑壹手册超级按钮1", "古剑壹手册超级按钮2", "古剑壹手册超级按钮3",
                             "古剑壹手册超级按钮4"};
    // Position matters here: the chivalry group must stay second, and its toggle button must stay
    // first within the group, because LettersPage finds them as group 1, button 0.
    return {
        {"古剑壹书信选择列表框1", FlagListId::Letters,
         FourButtons("书信全部开启", "书信全部关闭", "书信全部阅读", "书信全部未读", letters)},
        {"古剑壹侠义选择列表框1",
         FlagListId::Chivalry,
         {{"古剑壹侠义超级按钮1", "侠义榜全部开启",
           [](FlagListSection& l, OpenSave& s) { l.ToggleOpenAll(s); }},
          {"古剑壹侠义超级按钮3", "侠义榜全开胜利",
           [](FlagListSection& l, OpenSave& s) { l.WonAll(s); }},
          {"古剑壹侠义超级按钮4", "侠义榜全关胜利",
           [](FlagListSection& l, OpenSave& s) { l.WonNone(s); }},
          {"古剑壹侠义超级按钮5", "侠义榜全部阅读", kReadAll},
          {"古剑壹侠义超级按钮6", "侠义榜全部未读", kUnreadAll}}},
        {"古剑壹手册选择列表框1", FlagListId::Manual,
         FourButtons("手册全部开启", "手册全部关闭", "手册全部阅读", "手册全部未读", manual)},
    };
}

std::vector<FlagListGroup> LoreGroups() {
    const char* lore[4] = {"古剑壹洞冥超级按钮1", "古剑壹洞冥超级按钮2", "古剑壹洞冥超级按钮3",
                           "古剑壹洞冥超级按钮4"};
    const char* plot[4] = {"古剑壹搜索超级按钮28", "古剑壹搜索超级按钮29", "古剑壹搜索超级按钮30",
                           "古剑壹搜索超级按钮31"};
    // The bestiary group must stay second for LorePage to find it. It has only the open and close
    // commands.
    return {
        {"古剑壹洞冥选择列表框1", FlagListId::Lore,
         FourButtons("洞冥广记全部开启", "洞冥广记全部关闭", "洞冥广记全部阅读", "洞冥广记全部未读",
                     lore)},
        {"古剑壹图录选择列表框1",
         FlagListId::Bestiary,
         {{"古剑壹图录超级按钮1", "聊斋图录全部开启", kOpenAll},
          {"古剑壹图录超级按钮2", "聊斋图录全部关闭", kCloseAll}}},
        {"古剑壹选择列表框7", FlagListId::PlotDisplay,
         FourButtons("剧情显示全部开启", "剧情显示全部关闭", "剧情显示全部阅读", "剧情显示全部未读",
                     plot)},
    };
}

// Zero-based positions in the vectors returned by LetterGroups and LoreGroups. They have to change
// along with the order of the groups there.
constexpr std::size_t kChivalryGroup = 1;
constexpr std::size_t kBestiaryGroup = 1;

}  // namespace

LettersPage::LettersPage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : FlagListsPage(parent, save, sections, LetterGroups()) {
    for (int box = 0; box < 2; ++box) {
        chivalryNumbers[box] = new QLineEdit(this);
        // Object names count from 1, so box 0 gets the name ending in 1 and box 1 the name ending
        // in 2.
        chivalryNumbers[box]->setObjectName(QString::fromUtf8("古剑壹侠义编辑框%1").arg(box + 1));
        column(kChivalryGroup)->addWidget(chivalryNumbers[box]);
        // textEdited fires only for typing, so the setText calls in refresh() don't mark the save
        // as edited.
        connect(chivalryNumbers[box], &QLineEdit::textEdited, this,
                [this, box](const QString& text) {
                    list(kChivalryGroup)->section().SetChivalryNumberText(box, QStringToGbk(text));
                    // SetChivalryNumberText isn't given the save, so the page has to mark it
                    // edited itself.
                    MarkEdited(m_save);
                    Q_EMIT edited();
                });
    }
    // The first chivalry button alternates between opening and closing every entry.
    connect(button(kChivalryGroup, 0), &QPushButton::clicked, this, [this] { applyOwnTexts(); });
}

void LettersPage::applyOwnTexts() {
    // The caption is asked from the section each time, so it follows the section's toggle state
    // and not a copy kept by the page.
    button(kChivalryGroup, 0)
        ->setText(text(list(kChivalryGroup)->section().ToggleOpenAllCaption()));
}

void LettersPage::refresh() {
    FlagListsPage::refresh();
    const FlagListSection& chivalry = list(kChivalryGroup)->section();
    // Sections rebuilt for a new script start over with opening.
    applyOwnTexts();
    for (int box = 0; box < 2; ++box) {
        // Without chivalry numbers in the section both boxes are blanked, so no values of an
        // earlier save stay visible.
        chivalryNumbers[box]->setText(chivalry.HasChivalryNumbers()
                                          ? GbkToQString(chivalry.ChivalryNumberText(box))
                                          : QString());
    }
}

LorePage::LorePage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : FlagListsPage(parent, save, sections, LoreGroups()),
      uniformCount(new QCheckBox(this)),
      killCount(new QLineEdit(this)) {
    uniformCount->setObjectName(QString::fromUtf8("古剑壹图录选择框1"));
    killCount->setObjectName(QString::fromUtf8("古剑壹图录编辑框1"));
    // Set before textChanged is connected below, so this default writes nothing to the save.
    // showOptions hands it to the section later.
    killCount->setText("99");
    column(kBestiaryGroup)->addWidget(uniformCount);
    column(kBestiaryGroup)->addWidget(killCount);
    captions({{"古剑壹图录选择框1", "统一打怪数量"}});
    // clicked fires only for the user, so setChecked in showOptions doesn't emit optionClicked.
    connect(uniformCount, &QCheckBox::clicked, this, [this](bool on) {
        list(kBestiaryGroup)->section().SetUniformCount(on);
        Q_EMIT optionClicked();
    });
    // Unlike textEdited, textChanged also fires when code sets the text, so a later setText on
    // this box would write to the save too.
    connect(killCount, &QLineEdit::textChanged, this, [this](const QString& text) {
        FlagCheckList* bestiary = list(kBestiaryGroup);
        // SetSelectedCount receives no number, so the section must have the new text before that
        // call.
        bestiary->section().SetCountText(QStringToGbk(text));
        // With nothing selected the count goes to the first entry, which is then shown selected.
        const int entry = std::max(bestiary->selectedEntry(), 0);
        // selectedEntry() gives −1 for no selection, which max turns into entry 0. Only a
        // successful change refills the list and emits edited().
        if (bestiary->section().SetSelectedCount(m_save, entry)) {
            bestiary->showSave();
            bestiary->selectEntry(entry);
            Q_EMIT edited();
        }
    });
}

void LorePage::showOptions(const SaveEditorSettings& settings) {
    uniformCount->setChecked(settings.uniformKillCount);
    list(kBestiaryGroup)->section().SetUniformCount(settings.uniformKillCount);
    // The section hasn't seen the box's initial text, since that was set before the handler was
    // connected, so it is passed on here.
    list(kBestiaryGroup)->section().SetCountText(QStringToGbk(killCount->text()));
}

void LorePage::collectOptions(SaveEditorSettings& settings) const {
    settings.uniformKillCount = uniformCount->isChecked();
}

}  // namespace tw
