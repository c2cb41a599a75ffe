#include "save_editor/ui/save_editor_window.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/file_io.hpp"
#include "sounds/prompt_sound.hpp"
#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "save_editor/core/sections/progress.hpp"
#include "save_editor/ui/achievements_page.hpp"
#include "save_editor/ui/attribute_page.hpp"
#include "save_editor/ui/collection_pages.hpp"
#include "save_editor/ui/editor_texts.hpp"
#include "save_editor/ui/equipment_page.hpp"
#include "save_editor/ui/file_bar.hpp"
#include "ui/grid_cells.hpp"
#include "save_editor/ui/help_pages.hpp"
#include "save_editor/ui/inventory_page.hpp"
#include "save_editor/ui/party_scroll.hpp"
#include "save_editor/ui/pets_panel.hpp"
#include "save_editor/ui/progress_page.hpp"
#include "save_editor/ui/qt_save_file_chooser.hpp"
#include "save_editor/ui/settings_page.hpp"
#include "save_editor/ui/spell_page.hpp"
#include "save_editor/ui/star_page.hpp"
#include "ui/qt_translations.hpp"

namespace tw {

namespace {

constexpr std::string_view kProductTitle = "Ashgrove";
constexpr std::array<std::string_view, SaveEditorWindow::kPageCount> kPageCaptions = {
    "设置",     "进度", "物品烹饪", "属性", "法术", "星蕴",
    "装备灵兽", "书信", "博物",     "成就", "攻略", "说明"};
constexpr int kAchievementsPage = 9;

// The open-file dialog answered by a file chosen before it opens (a drop).
class ChosenFile final : public SaveFileChooser {
  public:
    explicit ChosenFile(std::filesystem::path path) : m_path(std::move(path)) {}
    std::optional<std::filesystem::path> ChooseFile(const ScreenText&, const ScreenText&,
                                                    const std::filesystem::path&) override {
        return m_path;
    }

  private:
    std::filesystem::path m_path;
};

// The dropped file, when there is exactly one and it is a save or the achievement file.
std::optional<std::filesystem::path> DroppedSave(const QMimeData* data) {
    if (data == nullptr || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    const QString file = data->urls().front().toLocalFile();
    const QString name = QFileInfo(file).fileName();
    if (!name.endsWith(".sav", Qt::CaseInsensitive) &&
        name != QString::fromUtf8(kAchievementFileName.data(),
                                  static_cast<qsizetype>(kAchievementFileName.size()))) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdU16String());
}

std::filesystem::path GbkToPath(std::string_view gbk) {
    const std::string utf8 = GbkToUtf8(gbk);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

SaveEditorWindow::SaveEditorWindow(EditorServices& services, QWidget* launcher,
                                   SaveFileChooser* chooser, SaveFolderShell* shell)
    : QWidget(launcher, Qt::Window),
      m_services(services),
      m_launcher(launcher),
      m_ownChooser(chooser ? nullptr : std::make_unique<QtSaveFileChooser>(this)),
      m_chooser(chooser ? chooser : m_ownChooser.get()),
      m_ownShell(shell ? nullptr : MakeSystemSaveFolderShell()),
      m_shell(shell ? shell : m_ownShell.get()),
      m_catalogs(LoadCatalogs({services.settingsFolder})),
      m_fileBar(new FileBar(this)),
      m_tabs(new QTabWidget(this)),
      m_settingsPage(new SettingsPage(m_tabs)) {
    setObjectName("古剑壹");
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowTitle(QString::fromUtf8(kProductTitle));
    resize(kWidth, kHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fileBar);
    layout->addWidget(m_tabs, 1);
    m_tabs->setObjectName(QString::fromUtf8("古剑壹高级选择夹2"));
    m_tabs->addTab(m_settingsPage, QString());
    m_progressPage = new ProgressPage(m_tabs, m_save, m_sections, m_catalogs);
    m_tabs->addTab(m_progressPage, QString());
    m_inventoryPage = new InventoryPage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_inventoryPage, QString());
    m_attributePage = new AttributePage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_attributePage, QString());
    m_spellPage = new SpellPage(m_tabs, m_save, m_sections, m_catalogs);
    m_tabs->addTab(m_spellPage, QString());
    m_starPage = new StarPage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_starPage, QString());
    auto* equipmentAndPets = new QWidget(m_tabs);
    auto* equipmentLayout = new QVBoxLayout(equipmentAndPets);
    m_equipmentPage = new EquipmentPage(equipmentAndPets, m_save, m_sections);
    m_petsPanel = new PetsPanel(equipmentAndPets, m_save, m_sections, m_catalogs);
    equipmentLayout->addWidget(m_equipmentPage, 1);
    equipmentLayout->addWidget(m_petsPanel, 1);
    m_tabs->addTab(equipmentAndPets, QString());
    m_lettersPage = new LettersPage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_lettersPage, QString());
    m_lorePage = new LorePage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_lorePage, QString());
    m_achievementsPage = new AchievementsPage(m_tabs, m_save, m_sections);
    m_tabs->addTab(m_achievementsPage, QString());
    m_recordedBox = m_achievementsPage->recordedBox;
    m_guideBox = MakeGuideBox(m_tabs);
    m_tabs->addTab(m_guideBox, QString());
    m_instructionsBox = MakeInstructionsBox(m_tabs);
    m_tabs->addTab(m_instructionsBox, QString());

    for (QTableWidget* grid : findChildren<QTableWidget*>()) {
        CompactRows(grid);
    }
    m_partyScroll = new PartyScroll(this);
    m_partyScroll->addGrid(m_attributePage->grid, false);
    m_partyScroll->addGrid(m_spellPage->grid, true);
    m_partyScroll->addGrid(m_starPage->grid, true);
    m_partyScroll->addGrid(m_equipmentPage->grid, false);

    // The folder box is the save folder: what the user types there is where the dialog and
    // the open-folder command go.
    connect(m_fileBar->folderBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_save.folder = std::filesystem::path(text.toStdU16String());
    });
    connect(m_fileBar->readButton, &QPushButton::clicked, this, [this] { readSave(); });
    connect(m_fileBar->saveButton, &QPushButton::clicked, this, &SaveEditorWindow::writeSave);
    connect(m_fileBar->refreshButton, &QPushButton::clicked, this, &SaveEditorWindow::refreshSave);
    connect(m_fileBar->folderButton, &QPushButton::clicked, this, &SaveEditorWindow::openFolder);
    // The shortcuts press their buttons, and so follow the buttons' state.
    for (const auto& [keys, button] :
         {std::pair{QKeySequence(QKeySequence::Open), m_fileBar->readButton},
          std::pair{QKeySequence(QKeySequence::Save), m_fileBar->saveButton},
          std::pair{QKeySequence(Qt::Key_F5), m_fileBar->refreshButton}}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, button, [button] {
            if (button->isEnabled()) {
                button->click();
            }
        });
    }

    connect(m_settingsPage, &SettingsPage::sectionClicked, this, &SaveEditorWindow::sectionClicked);
    connect(m_settingsPage, &SettingsPage::optionClicked, this, &SaveEditorWindow::writeSettings);
    connect(m_settingsPage, &SettingsPage::globalClicked, this, [this] {
        writeSettings();
        PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1);
    });
    connect(m_settingsPage, &SettingsPage::readAllClicked, this, &SaveEditorWindow::readAllClicked);
    connect(m_settingsPage, &SettingsPage::scriptClicked, this, &SaveEditorWindow::switchScript);
    connect(m_progressPage, &ProgressPage::optionClicked, this, &SaveEditorWindow::writeSettings);
    connect(m_progressPage, &ProgressPage::edited, this, [this] {
        // Membership changes rewrite rows 45 and 102 of the attribute grid.
        m_attributePage->showSave();
        showOpenSave();
    });
    connect(m_attributePage, &AttributePage::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_spellPage, &SpellPage::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_starPage, &StarPage::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_equipmentPage, &EquipmentPage::edited, this, &SaveEditorWindow::showOpenSave);
    // "表格列突出显示": a click in a party grid or the pet grid highlights that column.
    for (QTableWidget* grid : {m_attributePage->grid, m_spellPage->grid, m_starPage->grid,
                               m_equipmentPage->grid, m_petsPanel->grid}) {
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int, int column) {
            if (m_settings.highlightGridColumn) {
                grid->selectColumn(column);
            }
        });
    }
    connect(m_petsPanel, &PetsPanel::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_petsPanel, &PetsPanel::commandDone, this,
            [this] { PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1); });
    for (FlagListsPage* page :
         {static_cast<FlagListsPage*>(m_lettersPage), static_cast<FlagListsPage*>(m_lorePage)}) {
        connect(page, &FlagListsPage::edited, this, &SaveEditorWindow::showOpenSave);
        connect(page, &FlagListsPage::optionClicked, this, &SaveEditorWindow::writeSettings);
        connect(page, &FlagListsPage::commandDone, this,
                [this] { PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1); });
    }
    connect(m_achievementsPage, &AchievementsPage::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_achievementsPage, &AchievementsPage::optionClicked, this,
            &SaveEditorWindow::writeSettings);
    connect(m_achievementsPage, &AchievementsPage::commandDone, this,
            [this] { PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1); });
    connect(m_equipmentPage, &EquipmentPage::notice, this, [this](const QString& utf8) {
        m_settingsPage->collect(m_settings);
        SaveEditorNotice(m_services.prompt, m_settings.showPromptWindows, m_script,
                         SaveEditorDisplayText(m_script, QStringToGbk(utf8)));
    });
    connect(m_equipmentPage, &EquipmentPage::refused, this,
            [this](const QString& utf8) { showMessage(utf8.toStdString()); });
    connect(m_spellPage, &SpellPage::commandDone, this,
            [this] { PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1); });
    connect(m_inventoryPage, &InventoryPage::optionClicked, this, &SaveEditorWindow::writeSettings);
    connect(m_inventoryPage, &InventoryPage::edited, this, &SaveEditorWindow::showOpenSave);
    connect(m_inventoryPage, &InventoryPage::commandDone, this,
            [this] { PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1); });

    loadSettings();
    installSections();
    applyDisplayTexts();
    UseQtTranslations(m_script);
}

// The other windows speak simplified Chinese: Qt's own texts follow them again.
SaveEditorWindow::~SaveEditorWindow() {
    UseQtTranslations(DisplayScript::Simplified);
}

std::filesystem::path SaveEditorWindow::settingsPath() const {
    return m_services.settingsFolder / std::filesystem::path(u8"古剑奇谭.ini");
}

void SaveEditorWindow::loadSettings() {
    const Result<std::string> bytes = ReadWholeFile(settingsPath(), kSettingsFileLimit);
    if (bytes) {
        if (std::optional<SaveEditorSettings> read = ParseSaveEditorSettings(*bytes)) {
            m_settings = std::move(*read);
        }
    }
    m_settingsPage->showSettings(m_settings);
    m_script = m_settings.traditional ? DisplayScript::Traditional : DisplayScript::Simplified;
    m_traditionalShown = m_settings.traditional;
    m_fileBar->folderBox->setText(GbkToQString(m_settings.saveFolderGbk));
    m_save.folder = GbkToPath(m_settings.saveFolderGbk);
}

void SaveEditorWindow::writeSettings() {
    collectSettings();
    const std::string error =
        WriteFileAtomically(settingsPath(), SaveEditorSettingsBytes(m_settings)).error();
    if (!error.empty()) {
        showMessage(error);
    }
}

void SaveEditorWindow::collectSettings() {
    m_settingsPage->collect(m_settings);
    m_settings.recordPositions = m_progressPage->recordPositions->isChecked();
    m_settings.manualSceneEditing = m_progressPage->manualScene->isChecked();
    m_settings.homeAfterSceneChange = m_progressPage->homeWithScene->isChecked();
    m_settings.uniformMadeCount = m_inventoryPage->uniformCount->isChecked();
    m_settings.uniformKillCount = m_lorePage->uniformCount->isChecked();
    m_settings.uniformAchievementCount = m_achievementsPage->uniformCount->isChecked();
    applyListOptions();
    m_settings.traditional = m_settingsPage->traditionalButton->isChecked();
    m_settings.saveFolderGbk = QStringToGbk(m_fileBar->folderBox->text());
    m_settings.recordedRows = SplitRecordedText(QStringToGbk(m_recordedBox->toPlainText()));
}

void SaveEditorWindow::applyDisplayTexts() {
    if (m_launcher != nullptr) {
        m_launcher->setWindowTitle(ToQString(SaveEditorDisplayText(m_script, kProductTitle)));
    }
    m_recordedBox->clear();
    loadRecordedRows();
    m_fileBar->applyTexts(m_script);
    m_settingsPage->applyTexts(m_script, m_readAllTurnsOn);
    m_progressPage->applyTexts(m_script);
    m_inventoryPage->applyTexts(m_script);
    m_attributePage->applyTexts(m_script);
    m_spellPage->applyTexts(m_script);
    m_starPage->applyTexts(m_script);
    m_equipmentPage->applyTexts(m_script);
    m_petsPanel->applyTexts(m_script);
    m_lettersPage->applyTexts(m_script);
    m_lorePage->applyTexts(m_script);
    m_achievementsPage->applyTexts(m_script);
    ApplyHelpText(m_guideBox, m_script);
    ApplyHelpText(m_instructionsBox, m_script);
    for (int page = 0; page < kPageCount; ++page) {
        m_tabs->setTabText(page,
                           ListCaption(m_script, kPageCaptions[static_cast<std::size_t>(page)]));
    }
}

void SaveEditorWindow::loadRecordedRows() {
    const Result<std::string> bytes = ReadWholeFile(settingsPath(), kSettingsFileLimit);
    const std::optional<SaveEditorSettings> read =
        bytes ? ParseSaveEditorSettings(*bytes) : std::nullopt;
    if (!read) {
        return;
    }
    QString text;
    for (const std::string& row : RecordedSceneRows(read->recordedRows)) {
        text += GbkToQString(row) + "\n";
    }
    m_recordedBox->setPlainText(text);
}

void SaveEditorWindow::installSections() {
    m_sections = InstallSections(m_save, m_catalogs, m_script);
    m_sectionsScript = m_script;
    m_recordedShown = 0;
    // The scene list holds the catalog's scenes followed by the recorded positions.
    for (const std::string& row : RecordedSceneRows(m_settings.recordedRows)) {
        m_sections.progress->AddRecordedRow(row);
    }
    m_progressPage->showOptions(m_settings.recordPositions, m_settings.manualSceneEditing,
                                m_settings.homeAfterSceneChange);
    m_inventoryPage->showOptions(m_settings.uniformMadeCount);
    m_lorePage->showOptions(m_settings.uniformKillCount);
    m_achievementsPage->showOptions(m_settings.uniformAchievementCount);
    applyListOptions();
}

void SaveEditorWindow::applyListOptions() {
    m_sections.mapItems->SetShowKeys(m_settings.showMapItemNumbers);
    const auto list = [this](FlagListId id) {
        return m_sections.flagLists[static_cast<std::size_t>(id)];
    };
    list(FlagListId::Letters)->SetShowKeys(m_settings.showLetterNumbers);
    list(FlagListId::Cooking)->SetShowKeys(m_settings.showCookingNumbers);
    list(FlagListId::Chivalry)->SetShowKeys(m_settings.showChivalryNumbers);
    list(FlagListId::Manual)->SetShowKeys(m_settings.showManualNumbers);
    m_sections.achievements->SetShowKeys(m_settings.showAchievementNumbers);
}

void SaveEditorWindow::showSave() {
    // Every page shows what its section holds: a section left unread, or emptied by a read
    // that was refused, shows empty, never the previous file's values.
    m_progressPage->showSave();
    m_fileBar->versionBox->setText(GbkToQString(m_sections.progress->VersionShown()));
    if (m_save.loaded && m_settings.read.On(SectionSetting::Progress)) {
        // Positions recorded by this read ("记录存档中的坐标") join the box and the settings.
        const std::string& recorded = m_sections.progress->RecordedPositionsText();
        if (recorded.size() > m_recordedShown) {
            QString text = m_recordedBox->toPlainText();
            for (const std::string& row :
                 SplitRecordedText(std::string_view(recorded).substr(m_recordedShown))) {
                text += GbkToQString(row) + "\n";
            }
            m_recordedBox->setPlainText(text);
            m_recordedShown = recorded.size();
            writeSettings();
        }
    }
    m_inventoryPage->showSave();
    m_attributePage->showSave();
    m_spellPage->showSave();
    m_starPage->showSave();
    m_equipmentPage->showSave();
    m_petsPanel->showSave();
    m_lettersPage->showSave();
    m_lorePage->showSave();
    m_achievementsPage->showSave();
    // The item lists of 攻击, 恢复, 辅助, 材料, 家园 and 剧情 on the settings page.
    const std::array<int, 6> categories = {0, 1, 2, 3, 4, 11};
    for (std::size_t k = 0; k < categories.size(); ++k) {
        QComboBox* list = m_settingsPage->itemLists[k];
        list->clear();
        for (const CategoryItem& item : m_sections.inventory->CategoryList(categories[k])) {
            list->addItem(ToQString(item.name), item.id);
        }
    }
}

void SaveEditorWindow::switchScript(bool traditional) {
    if (traditional && !m_traditionalShown) {
        m_traditionalShown = true;
        m_script = DisplayScript::Traditional;
        writeSettings();
        applyDisplayTexts();
        UseQtTranslations(m_script);
    } else if (!traditional && m_traditionalShown) {
        m_script = DisplayScript::Simplified;
        writeSettings();
        applyDisplayTexts();
        UseQtTranslations(m_script);
        m_traditionalShown = false;
    }
    // Lists read from a save (or from userdata.SAV) keep the script they were read in, and
    // their edits stay; the sections are rebuilt in this script just before the next read.
    PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1);
}

void SaveEditorWindow::sectionClicked(int setting, bool on) {
    m_settingsPage->collect(m_settings);
    SetSectionSetting(m_settings.read, static_cast<SectionSetting>(setting), on);
    m_settingsPage->showSettings(m_settings);
    SectionSettingsChanged(m_save, false);
    showOpenSave();
    writeSettings();
}

void SaveEditorWindow::readAllClicked() {
    m_settingsPage->collect(m_settings);
    SetAllSectionSettings(m_settings.read, m_readAllTurnsOn);
    m_readAllTurnsOn = !m_readAllTurnsOn;
    m_settingsPage->showSettings(m_settings);
    m_settingsPage->applyTexts(m_script, m_readAllTurnsOn);
    SectionSettingsChanged(m_save, true);
    showOpenSave();
    writeSettings();
}

SaveEditorServices SaveEditorWindow::commandServices(SaveFileChooser* chooser) {
    SaveEditorServices services{m_services.prompt, chooser ? *chooser : *m_chooser,
                                *m_shell,          m_services.system,
                                m_services.sound,  m_script};
    services.promptSounds = m_settings.playPromptSounds;
    services.beforeRead = [this] {
        m_readInCommand = true;
        followScriptBeforeRead();
    };
    services.afterCommand = [this](const CommandOutcome& outcome) { commandDone(outcome); };
    return services;
}

void SaveEditorWindow::followScriptBeforeRead() {
    if (m_sectionsScript == m_script) {
        return;
    }
    // The new sections take the options and recorded rows the old ones held.
    collectSettings();
    installSections();
    m_progressPage->applyTexts(m_script);
}

void SaveEditorWindow::readSave(SaveFileChooser* chooser) {
    m_settingsPage->collect(m_settings);
    SaveEditorServices services = commandServices(chooser);
    ChooseAndLoad(m_save, m_settings.read, services);
}

void SaveEditorWindow::readSaveFrom(const std::filesystem::path& path) {
    ChosenFile chosen(path);
    readSave(&chosen);
}

void SaveEditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedSave(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void SaveEditorWindow::dropEvent(QDropEvent* event) {
    if (openDropped(event->mimeData())) {
        event->acceptProposedAction();
    }
}

bool SaveEditorWindow::openDropped(const QMimeData* data) {
    const std::optional<std::filesystem::path> path = DroppedSave(data);
    if (path) {
        readSaveFrom(*path);
    }
    return path.has_value();
}

void SaveEditorWindow::writeSave() {
    SaveEditorServices services = commandServices();
    Save(m_save, m_settings.read, services);
}

void SaveEditorWindow::refreshSave() {
    SaveEditorServices services = commandServices();
    Refresh(m_save, m_settings.read, services);
}

void SaveEditorWindow::openFolder() {
    const Result<void> opened = OpenSaveFolder(m_save, *m_shell);
    m_fileBar->folderBox->setText(QString::fromStdU16String(m_save.folder.u16string()));
    if (!opened) {
        showMessage(opened.error());
        return;
    }
    PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1);
}

void SaveEditorWindow::commandDone(const CommandOutcome& outcome) {
    showSave();
    if (m_readInCommand) {
        m_readInCommand = false;
        m_partyScroll->scrollToParty(m_sections.party->Characters());
    }
    showOpenSave();
    if (outcome.showAchievements) {
        m_tabs->setCurrentIndex(kAchievementsPage);
    }
}

void SaveEditorWindow::showOpenSave() {
    const QString folder = QString::fromStdU16String(m_save.folder.u16string());
    if (m_fileBar->folderBox->text() != folder) {
        m_fileBar->folderBox->setText(folder);
        writeSettings();
    }
    m_fileBar->fileNameBox->setText(QString::fromUtf8(m_save.fileName));
    m_fileBar->saveButton->setEnabled(m_save.canSave);
    m_fileBar->refreshButton->setEnabled(m_save.canRefresh);
    QString title = QString::fromUtf8(kProductTitle);
    if (!m_save.fileName.empty()) {
        title += " - " + QString::fromUtf8(m_save.fileName) + (m_save.unsaved ? "*" : "");
    }
    setWindowTitle(title);
}

void SaveEditorWindow::showMessage(std::string_view utf8) {
    m_services.prompt.Ask(SaveEditorDisplayText(m_script, Utf8ToGbk("注意")),
                          SaveEditorDisplayText(m_script, Utf8ToGbk(utf8)), PromptButtons::Ok);
}

}  // namespace tw
