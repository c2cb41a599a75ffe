/*
 * Connects the controls for story, quests, big map, scenes, play time, money, menu flags and party
 * to the progress and party sections. Handlers pass user input to a section and emit edited when
 * it counts as a change to the save; the option boxes emit optionClicked instead. refresh copies
 * the sections' state into the controls through the smaller show methods, which the handlers also
 * call after a change. applyOwnTexts fills the catalog lists, and refresh adds only scenes beyond
 * them. m_filling marks program changes for the quest and scene lists, whose row signals fire for
 * those as well.
 */
#include "save_editor/ui/progress_page.hpp"

#include <QGridLayout>
#include <QSignalBlocker>

#include "common/text/number.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"
#include "save_editor/ui/editor_texts.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString AppendScreen(const ScreenText& name, std::string_view suffixAscii) {
    return ToQString(name) +
           QString::fromLatin1(suffixAscii.data(), static_cast<qsizetype>(suffixAscii.size()));
}

}  // namespace

ProgressPage::ProgressPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                           const Game1Catalogs& catalogs)
    : SaveEditorPage(parent),
      mainStory(Named<QComboBox>(this, "古剑壹主线组合框1")),
      quests(Named<QListWidget>(this, "古剑壹支线列表框1")),
      questState(Named<QComboBox>(this, "古剑壹支线组合框1")),
      bigMap(Named<QListWidget>(this, "古剑壹大地图列表框1")),
      bigMapCommand(Named<QComboBox>(this, "古剑壹大地图组合框1")),
      scenes(Named<QListWidget>(this, "古剑壹场景列表框1")),
      mapCode(Named<QLineEdit>(this, "古剑壹场景编辑框1")),
      sceneCode(Named<QLineEdit>(this, "古剑壹场景编辑框2")),
      description(Named<QLineEdit>(this, "古剑壹场景编辑框3")),
      recordPositions(Named<QCheckBox>(this, "古剑壹场景选择框1")),
      manualScene(Named<QCheckBox>(this, "古剑壹场景选择框2")),
      homeWithScene(Named<QCheckBox>(this, "古剑壹场景选择框3")),
      playthrough(Named<QLineEdit>(this, "古剑壹周目编辑框1")),
      money(Named<QLineEdit>(this, "古剑壹搜索编辑框4")),
      timer(Named<QLineEdit>(this, "古剑壹计时编辑框1")),
      members(Named<QListWidget>(this, "古剑壹人物列表框2")),
      others(Named<QListWidget>(this, "古剑壹人物列表框1")),
      leader(Named<QComboBox>(this, "古剑壹人物组合框1")),
      m_save(save),
      m_sections(sections),
      m_catalogs(catalogs) {
    for (int axis = 0; axis < 3; ++axis) {
        // Boxes are named from 1 and stored from 0: axis 0 gets the names that end in 1.
        position[static_cast<std::size_t>(axis)] =
            Named<QLineEdit>(this, QString::fromUtf8("古剑壹坐标编辑框%1").arg(axis + 1));
        playTime[static_cast<std::size_t>(axis)] =
            Named<QLineEdit>(this, QString::fromUtf8("古剑壹时间编辑框%1").arg(axis + 1));
    }
    // This order, star, cooking, home building, finisher, is shared by the flags arrays in the
    // click handlers and in refresh, and showScene uses index 2 for home building. A change here
    // has to be made in all of them.
    const std::array<const char*, 4> flagNames = {"古剑壹星蕴选择框1", "古剑壹烹饪选择框3",
                                                  "古剑壹家园选择框1", "古剑壹终结技系统选择框1"};
    for (std::size_t k = 0; k < menuFlags.size(); ++k) {
        menuFlags[k] = Named<QCheckBox>(this, flagNames[k]);
    }
    // The layout below takes the labels by these positions: 2 stands before the play time, 3
    // before the playthrough, 0 before the money and 1 before the timer.
    const std::array<const char*, 4> labelNames = {"古剑壹透明标签3", "古剑壹计时透明标签1",
                                                   "古剑壹成就透明标签3", "古剑壹成就透明标签2"};
    for (std::size_t k = 0; k < m_labels.size(); ++k) {
        m_labels[k] = Named<QLabel>(this, labelNames[k]);
    }
    captions({{"古剑壹透明标签3", "金钱"},
              {"古剑壹计时透明标签1", "计时时间"},
              {"古剑壹成就透明标签3", "时间"},
              {"古剑壹成就透明标签2", "周目"},
              {"古剑壹场景选择框3", "修改场景后勾上改造家园"},
              {"古剑壹场景选择框2", "手动修改场景"},
              {"古剑壹场景选择框1", "记录存档中的坐标"},
              {"古剑壹星蕴选择框1", "星蕴菜单"},
              {"古剑壹烹饪选择框3", "烹饪菜单"},
              {"古剑壹家园选择框1", "改造家园"},
              {"古剑壹终结技系统选择框1", "终结技系统"}});
    // The entry index is cast straight to BigMapCommand, so the entries must stay in the order of
    // that enum.
    entries(bigMapCommand, {"全部开启重复前往", "全部开启不可前往", "全部关闭不可前往",
                            "当前选中重复前往", "当前选中不可前往", "当前选中关闭前往"});
    bigMapCommand->setCurrentIndex(0);
    // The code boxes open only with manual scene editing, switched by its check box or by
    // showOptions.
    mapCode->setEnabled(false);
    sceneCode->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(mainStory, 0, 0, 1, 2);
    layout->addWidget(quests, 1, 0);
    layout->addWidget(questState, 2, 0);
    layout->addWidget(bigMap, 1, 1);
    layout->addWidget(bigMapCommand, 2, 1);
    layout->addWidget(scenes, 1, 2);
    auto* sceneBoxes = new QGridLayout;
    sceneBoxes->addWidget(mapCode, 0, 0);
    sceneBoxes->addWidget(sceneCode, 0, 1);
    sceneBoxes->addWidget(description, 0, 2);
    for (int axis = 0; axis < 3; ++axis) {
        sceneBoxes->addWidget(position[static_cast<std::size_t>(axis)], 1, axis);
    }
    sceneBoxes->addWidget(recordPositions, 2, 0);
    sceneBoxes->addWidget(manualScene, 2, 1);
    sceneBoxes->addWidget(homeWithScene, 2, 2);
    layout->addLayout(sceneBoxes, 2, 2);
    auto* numbers = new QGridLayout;
    numbers->addWidget(m_labels[2], 0, 0);
    for (int k = 0; k < 3; ++k) {
        numbers->addWidget(playTime[static_cast<std::size_t>(k)], 0, 1 + k);
    }
    numbers->addWidget(m_labels[3], 1, 0);
    numbers->addWidget(playthrough, 1, 1);
    numbers->addWidget(m_labels[0], 1, 2);
    numbers->addWidget(money, 1, 3);
    numbers->addWidget(m_labels[1], 2, 0);
    numbers->addWidget(timer, 2, 1);
    for (std::size_t k = 0; k < menuFlags.size(); ++k) {
        // Two flags to a row from row 3, in columns 1 and 3. For k = 3 this gives row 3 + 1 = 4
        // and column 1 + 2 = 3.
        numbers->addWidget(menuFlags[k], 3 + static_cast<int>(k / 2),
                           1 + 2 * static_cast<int>(k % 2));
    }
    layout->addLayout(numbers, 3, 0, 1, 2);
    auto* party = new QGridLayout;
    party->addWidget(members, 0, 0);
    party->addWidget(others, 0, 1);
    party->addWidget(leader, 1, 0, 1, 2);
    layout->addLayout(party, 3, 2);

    // Looks the section up at each use, so the handlers do not hold on to a pointer from
    // construction time.
    const auto progress = [this] { return m_sections.progress; };
    // Boxes written as they stand (codes, position, play time, playthrough, timer, menu flags,
    // leader) have no operation that marks the save edited: a user's change of one marks it
    // here, so the unsaved-changes question protects it like every other edit.
    const auto markEdited = [this] {
        MarkEdited(m_save);
        Q_EMIT edited();
    };
    // activated reports only the user's choices, so refilling the combo box or restoring its index
    // elsewhere does not write the story to the save.
    connect(mainStory, &QComboBox::activated, this, [this, progress](int index) {
        if (progress()->SetMainStory(m_save, index)) {
            Q_EMIT edited();
        }
    });
    // currentRowChanged also fires when refresh clears and refills the list. m_filling holds those
    // back, and row −1 means that nothing is selected.
    connect(quests, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0) {
            showQuestChoices(row);
        }
    });
    connect(questState, &QComboBox::activated, this, [this, progress](int state) {
        const int quest = quests->currentRow();
        // Without a selected quest there is nothing to set. The state is the entry's index among
        // the choices that showQuestChoices listed for this quest.
        if (quest >= 0 && progress()->SetQuestState(m_save, quest, state)) {
            // Only this row's text is rewritten, so the selection and the state choices stay as
            // they are.
            quests->item(quest)->setText(ToQString(progress()->QuestListText(quest)));
            Q_EMIT edited();
        }
    });
    // The section keeps the selected place itself, since SetBigMap is given no row and works from
    // that selection.
    connect(bigMap, &QListWidget::currentRowChanged, this,
            [progress](int row) { progress()->SelectBigMap(row); });
    connect(bigMapCommand, &QComboBox::activated, this, [this, progress](int command) {
        // SetBigMap is not given the save, so the save is marked as edited here.
        progress()->SetBigMap(static_cast<BigMapCommand>(command));
        MarkEdited(m_save);
        showBigMap();
        Q_EMIT edited();
    });
    connect(scenes, &QListWidget::currentRowChanged, this, [this, progress](int row) {
        // Selecting a scene changes the save, so the row must come from the user and a save must
        // be loaded: applyOwnTexts fills this list from the catalog without needing one.
        if (!m_filling && row >= 0 && m_save.loaded && progress()->SelectScene(m_save, row)) {
            showScene();
            Q_EMIT edited();
        }
    });
    // Typed map and scene codes ("手动修改场景") are edits of the save.
    connect(mapCode, &QLineEdit::textEdited, this, [progress, markEdited](const QString& text) {
        // textEdited is not emitted by setText, so showing a scene does not count as typing. The
        // save is marked only when the section accepts the code.
        if (progress()->SetMapCode(QStringToGbk(text))) {
            markEdited();
        }
    });
    connect(sceneCode, &QLineEdit::textEdited, this, [progress, markEdited](const QString& text) {
        if (progress()->SetSceneCode(QStringToGbk(text))) {
            markEdited();
        }
    });
    for (int axis = 0; axis < 3; ++axis) {
        connect(position[static_cast<std::size_t>(axis)], &QLineEdit::textEdited, this,
                [progress, markEdited, axis](const QString& text) {
                    progress()->SetPosition(axis, text.toStdString());
                    markEdited();
                });
        // The section takes hours, minutes and seconds together, so a change in one box passes the
        // texts of all three.
        connect(playTime[static_cast<std::size_t>(axis)], &QLineEdit::textEdited, this,
                [this, progress, markEdited] {
                    progress()->SetPlayTimeBoxes(playTime[0]->text().toStdString(),
                                                 playTime[1]->text().toStdString(),
                                                 playTime[2]->text().toStdString());
                    markEdited();
                });
    }
    // The description goes to the section as the text for recorded positions. It is no edit of the
    // save, so edited is not emitted.
    connect(description, &QLineEdit::textEdited, this, [progress](const QString& text) {
        progress()->SetPositionDescription(QStringToGbk(text));
    });
    connect(recordPositions, &QCheckBox::clicked, this, [this, progress](bool on) {
        progress()->SetRecordPositions(on);
        Q_EMIT optionClicked();
    });
    // The section's mode and the two boxes are switched together, so that codes can be typed only
    // while the section is in manual mode.
    connect(manualScene, &QCheckBox::clicked, this, [this, progress](bool on) {
        progress()->SetManualSceneEditing(on);
        mapCode->setEnabled(on);
        sceneCode->setEnabled(on);
        Q_EMIT optionClicked();
    });
    connect(homeWithScene, &QCheckBox::clicked, this, [this, progress](bool on) {
        progress()->SetHomeBuildingWithScene(on);
        Q_EMIT optionClicked();
    });
    connect(playthrough, &QLineEdit::textEdited, this, [progress, markEdited](const QString& text) {
        progress()->SetPlaythrough(text.toStdString());
        markEdited();
    });
    // SetMoney is given the save, unlike the setters that go through markEdited, so only the
    // signal is left to send.
    connect(money, &QLineEdit::textEdited, this, [this, progress](const QString& text) {
        progress()->SetMoney(m_save, text.toStdString());
        Q_EMIT edited();
    });
    connect(timer, &QLineEdit::textEdited, this, [progress, markEdited](const QString& text) {
        progress()->SetTimer(text.toStdString());
        markEdited();
    });
    // Pointers to member functions let one handler serve all four boxes. Each click calls the
    // accessor on the current section, so no reference to a flag is kept between clicks.
    const std::array<MenuFlag& (ProgressSection::*)(), 4> flags = {
        &ProgressSection::StarMenuFlag, &ProgressSection::CookingMenuFlag,
        &ProgressSection::HomeBuildingFlag, &ProgressSection::FinisherFlag};
    for (std::size_t k = 0; k < menuFlags.size(); ++k) {
        connect(menuFlags[k], &QCheckBox::clicked, this,
                [progress, markEdited, flag = flags[k]](bool on) {
                    ProgressSection* section = progress();
                    section->SetFlag((section->*flag)(), on);
                    markEdited();
                });
    }
    connect(members, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The clicked row is the member's index in the membership. showMembership clears both
        // lists and deletes the item, so item must not be used after that call.
        if (m_sections.party->RemoveFromParty(m_save, {members->row(item)})) {
            showMembership();
            Q_EMIT edited();
        }
    });
    connect(others, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Takes the row in the list of characters outside the party, which counts separately from
        // the members' rows.
        if (m_sections.party->AddToParty(m_save, {others->row(item)})) {
            showMembership();
            Q_EMIT edited();
        }
    });
    connect(leader, &QComboBox::activated, this, [progress, markEdited](int index) {
        // The index is the position among the members, because showMembership fills the combo box
        // in the same order as the member list.
        progress()->SelectLeader(index);
        markEdited();
    });
}

void ProgressPage::applyOwnTexts() {
    const DisplayScript script = this->script();
    // setText does not emit textEdited, so the handler for typed descriptions does not run and the
    // text has to be handed to the section separately.
    description->setText(ListCaption(script, "坐标描述"));
    // Recorded rows take the description the box shows.
    m_sections.progress->SetPositionDescription(QStringToGbk(description->text()));
    // FillCatalogLists: the main story and the scene list, item index = row number − 1.
    m_filling = true;
    // clear drops the selection, so the index is saved and set again after refilling; −1 keeps the
    // box without a choice. The scene row below is treated the same way, under m_filling, since
    // restoring it would otherwise select that scene in the save.
    const int story = mainStory->currentIndex();
    mainStory->clear();
    for (const std::string& row : m_catalogs.Rows(Game1Catalog::MainStory)) {
        mainStory->addItem(gbkText(CatalogRowField(row, 2)), LeadingInt(CatalogRowField(row, 1)));
    }
    mainStory->setCurrentIndex(story);
    const int scene = scenes->currentRow();
    scenes->clear();
    const ProgressSection& section = *m_sections.progress;
    const auto catalogRows = static_cast<int>(m_catalogs.Rows(Game1Catalog::Scenes).size());
    for (int k = 0; k < section.SceneCount(); ++k) {
        const std::string_view field = CatalogRowField(section.SceneRow(k), 7);
        // Rows up to the catalog's size come from the catalog, and later ones were added by the
        // section and are converted another way. With 100 catalog rows and 102 scenes, k = 100 and
        // 101 take the second branch.
        scenes->addItem(k < catalogRows ? gbkText(field)
                                        : ToQString(ListDisplayText(script, field)));
    }
    scenes->setCurrentRow(scene);
    m_filling = false;
}

// setChecked does not emit clicked, so the handlers stay quiet: the code boxes and the section are
// set here by hand, and no optionClicked is sent.
void ProgressPage::showOptions(const SaveEditorSettings& settings) {
    const bool record = settings.recordPositions;
    const bool manual = settings.manualSceneEditing;
    const bool homeAfter = settings.homeAfterSceneChange;
    recordPositions->setChecked(record);
    manualScene->setChecked(manual);
    homeWithScene->setChecked(homeAfter);
    mapCode->setEnabled(manual);
    sceneCode->setEnabled(manual);
    ProgressSection& section = *m_sections.progress;
    section.SetRecordPositions(record);
    section.SetManualSceneEditing(manual);
    section.SetHomeBuildingWithScene(homeAfter);
}

void ProgressPage::collectOptions(SaveEditorSettings& settings) const {
    settings.recordPositions = recordPositions->isChecked();
    settings.manualSceneEditing = manualScene->isChecked();
    settings.homeAfterSceneChange = homeWithScene->isChecked();
}

// Expects applyOwnTexts to have filled the story and scene lists, because it only selects in them
// and appends missing scenes.
void ProgressPage::refresh() {
    const ProgressSection& section = *m_sections.progress;
    m_filling = true;
    quests->clear();
    for (int k = 0; k < static_cast<int>(section.Quests().size()); ++k) {
        quests->addItem(ToQString(section.QuestListText(k)));
    }
    questState->clear();
    showBigMap();
    mainStory->setCurrentIndex(section.MainStoryIndex());
    // Scenes added by the read (recorded positions) join the list.
    for (int k = scenes->count(); k < section.SceneCount(); ++k) {
        // k starts at the number of rows already shown, so no scene is added twice: with 120 rows
        // shown and 122 scenes, rows 120 and 121 are appended.
        scenes->addItem(
            ToQString(ListDisplayText(script(), CatalogRowField(section.SceneRow(k), 7))));
    }
    // Still under m_filling, so the row change does not reach SelectScene and a mere display
    // leaves the save unedited.
    scenes->setCurrentRow(section.SelectedScene());
    showScene();
    const PlayTimeBoxes& time = section.PlayTime();
    playTime[0]->setText(QString::number(time.hours));
    playTime[1]->setText(QString::number(time.minutes));
    playTime[2]->setText(QString::number(time.seconds));
    playthrough->setText(QString::number(section.Playthrough()));
    // Money and timer may be absent; the box is then left empty, which keeps a missing value
    // distinct from 0.
    money->setText(section.Money() ? QString::number(*section.Money()) : QString());
    timer->setText(section.Timer() ? QString::number(*section.Timer()) : QString());
    // Same order as the check boxes in menuFlags; the const accessors only read the flags.
    const std::array<const MenuFlag*, 4> flags = {&section.StarMenu(), &section.CookingMenu(),
                                                  &section.HomeBuilding(), &section.Finisher()};
    for (std::size_t k = 0; k < menuFlags.size(); ++k) {
        menuFlags[k]->setChecked(flags[k]->ticked);
    }
    showMembership();
    // An empty list gets row −1. The row handler is silent here because m_filling is still set,
    // which is why the choices are filled by a direct call once it is cleared.
    quests->setCurrentRow(quests->count() > 0 ? 0 : -1);
    m_filling = false;
    // The first side quest is selected after a read, with its state choices.
    if (quests->count() > 0) {
        showQuestChoices(0);
    }
}

void ProgressPage::showQuestChoices(int quest) {
    // SelectQuest also makes the quest the section's current one, and its answer holds both the
    // states on offer and the index of the present one.
    const QuestChoices choices = m_sections.progress->SelectQuest(quest);
    questState->clear();
    for (const ScreenText& item : choices.items) {
        questState->addItem(ToQString(item));
    }
    questState->setCurrentIndex(choices.current);
}

void ProgressPage::showBigMap() {
    // Refilling the list would send row changes to SelectBigMap and overwrite the selection that
    // is read back at the end. The blocker drops these signals until the method returns.
    const QSignalBlocker quiet(bigMap);
    bigMap->clear();
    for (const BigMapEntry& entry : m_sections.progress->BigMap()) {
        // A place with value 2 is shown as its name followed by "=2".
        bigMap->addItem(AppendScreen(entry.name, "=" + std::to_string(entry.value)));
    }
    // A command with nothing selected works on the first place and selects it.
    bigMap->setCurrentRow(m_sections.progress->SelectedBigMap());
}

// Also called after a scene is picked, when the section has new codes and a new position. setText
// does not emit textEdited, so nothing here marks the save.
void ProgressPage::showScene() {
    const ProgressSection& section = *m_sections.progress;
    mapCode->setText(GbkToQString(section.MapCodeBox()));
    sceneCode->setText(GbkToQString(section.SceneCodeBox()));
    const auto where = section.Position();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Without a position the boxes stay empty. QString::number gives six significant digits by
        // default, so 1234.5678 is shown as 1234.57.
        position[axis]->setText(where ? QString::number(static_cast<double>((*where)[axis]))
                                      : QString());
    }
    // Index 2 is the home-building flag. It is read again here so that its box agrees with the
    // section after a scene change.
    menuFlags[2]->setChecked(section.HomeBuilding().ticked);
}

// Rebuilds all three controls from the membership, since moving one character shifts the rows in
// both lists. Every item pointer taken from them before is invalid afterwards.
void ProgressPage::showMembership() {
    const PartyMembership& membership = m_sections.progress->Membership();
    members->clear();
    leader->clear();
    for (const PartyMember& member : membership.members) {
        members->addItem(ToQString(member.name));
        // Members and leader entries are added in the same pass, so entry k of the combo box is
        // member k, and membership.leader can be used as its index.
        leader->addItem(text("领队=") + ToQString(member.name), member.id);
    }
    leader->setCurrentIndex(membership.leader);
    others->clear();
    for (const PartyMember& other : membership.others) {
        others->addItem(ToQString(other.name));
    }
}

}  // namespace tw
