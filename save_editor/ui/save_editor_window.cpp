/*
 * Builds the save editor's window and ties its pages, file bar, shortcuts and dropped files to one
 * open save. Read, save and refresh run through commandServices, whose callbacks rebuild the
 * sections before a read when the script has changed, and show the result in the pages and the
 * file bar when the command ends. Options are kept in m_settings, which has to be collected from
 * the pages before it is written or handed to new sections. Pages are made before the sections
 * exist and get m_sections itself, which installSections later fills in place.
 */
#include "save_editor/ui/save_editor_window.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/file_io.hpp"
#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "save_editor/core/sections/progress.hpp"
#include "save_editor/ui/achievements_page.hpp"
#include "save_editor/ui/attribute_page.hpp"
#include "save_editor/ui/collection_pages.hpp"
#include "save_editor/ui/editor_texts.hpp"
#include "save_editor/ui/equipment_pets_page.hpp"
#include "save_editor/ui/file_bar.hpp"
#include "save_editor/ui/help_pages.hpp"
#include "save_editor/ui/inventory_page.hpp"
#include "save_editor/ui/party_scroll.hpp"
#include "save_editor/ui/progress_page.hpp"
#include "save_editor/ui/qt_save_file_chooser.hpp"
#include "save_editor/ui/settings_page.hpp"
#include "save_editor/ui/spell_page.hpp"
#include "save_editor/ui/star_page.hpp"
#include "sounds/prompt_sound.hpp"
#include "ui/grid_cells.hpp"
#include "ui/qt_translations.hpp"

namespace tw {

namespace {

constexpr std::string_view kProductTitle = "Ashgrove";
// Same order as m_pages, because applyDisplayTexts pairs captions and pages by index.
constexpr std::array<std::string_view, SaveEditorWindow::kPageCount> kPageCaptions = {
    "设置",     "进度", "物品烹饪", "属性", "法术", "星蕴",
    "装备灵兽", "书信", "博物",     "成就", "攻略", "说明"};
// Index of the achievements page in m_pages and the tabs, counted from 0; it must move with that
// page.
constexpr int kAchievementsPage = 9;

// The open-file dialog answered by a file chosen before it opens (a drop).
class ChosenFile final : public SaveFileChooser {
  public:
    explicit ChosenFile(std::filesystem::path path) : m_path(std::move(path)) {}
    std::optional<std::filesystem::path> ChooseFile(const ScreenText&, const ScreenText&,
                                                    const std::filesystem::path&) override {
        // Answers at once without a dialog, so a dropped file still goes through the
        // unsaved-changes question, the backup and the read.
        return m_path;
    }

  private:
    std::filesystem::path m_path;
};

// The dropped file, when there is exactly one and it is a save or the achievement file.
std::optional<std::filesystem::path> DroppedSave(const QMimeData* data) {
    // The size is tested before front(), so a drop without any URL ends here; several files or a
    // remote URL are turned away too.
    if (data == nullptr || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    const QString file = data->urls().front().toLocalFile();
    const QString name = QFileInfo(file).fileName();
    // The suffix test ignores case, so a.sav and A.SAV both pass.
    if (!name.endsWith(".sav", Qt::CaseInsensitive) &&
        name != QString::fromUtf8(kAchievementFileName.data(),
                                  static_cast<qsizetype>(kAchievementFileName.size()))) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdU16String());
}

std::filesystem::path GbkToPath(std::string_view gbk) {
    const std::string utf8 = GbkToUtf8(gbk);
    // The char8_t string makes the path decode its bytes as UTF-8; a plain char string would be
    // read in the platform's own narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

// A null chooser or shell is replaced by one the window owns. One passed in stays the caller's and
// must outlive the window, which keeps only a pointer to it.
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
      m_tabs(new QTabWidget(this)) {
    setObjectName("古剑壹");
    // Closing the window deletes it, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowTitle(QString::fromUtf8(kProductTitle));
    resize(kWidth, kHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fileBar);
    layout->addWidget(m_tabs, 1);
    m_tabs->setObjectName(QString::fromUtf8("古剑壹高级选择夹2"));
    buildPages();

    // The folder box is the save folder: what the user types there is where the dialog and
    // the open-folder command go.
    connect(m_fileBar->folderBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing changes only the open save's folder; the settings take the box's text at the next
        // collectSettings.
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
        // The button is the connection's context object, so the lambda cannot run after the button
        // is destroyed.
        connect(new QShortcut(keys, this), &QShortcut::activated, button, [button] {
            if (button->isEnabled()) {
                button->click();
            }
        });
    }

    connect(m_settingsPage, &SettingsPage::sectionClicked, this, &SaveEditorWindow::sectionClicked);
    connect(m_settingsPage, &SettingsPage::readAllClicked, this, &SaveEditorWindow::readAllClicked);
    connect(m_settingsPage, &SettingsPage::scriptClicked, this, &SaveEditorWindow::switchScript);
    for (SaveEditorPage* page : m_pages) {
        // An edit may change the unsaved mark in the title and whether saving is possible, so the
        // file bar and title are redrawn after it.
        connect(page, &EditorPage::edited, this, &SaveEditorWindow::showOpenSave);
        connect(page, &EditorPage::optionClicked, this, &SaveEditorWindow::writeSettings);
        connect(page, &EditorPage::commandDone, this, &SaveEditorWindow::playPromptSound);
    }
    EquipmentPage* equipment = m_equipmentPetsPage->equipment;
    connect(equipment, &EquipmentPage::notice, this, [this](const QString& utf8) {
        // Copies the page's boxes first, so that showPromptWindows is read as the page shows it
        // now.
        m_settingsPage->collectOptions(m_settings);
        SaveEditorNotice(m_services.prompt, m_settings.showPromptWindows, m_script,
                         SaveEditorDisplayText(m_script, QStringToGbk(utf8)));
    });
    // Goes through showMessage, which asks no setting, so a refusal is shown even when prompt
    // windows are switched off.
    connect(equipment, &EquipmentPage::refused, this,
            [this](const QString& utf8) { showMessage(utf8.toStdString()); });

    // The order matters: loadSettings sets the script and options that installSections builds
    // with, and the texts come last because the pages' lists may draw on the installed sections.
    loadSettings();
    installSections();
    applyDisplayTexts();
    UseQtTranslations(m_script);
}

// The other windows speak simplified Chinese: Qt's own texts follow them again.
SaveEditorWindow::~SaveEditorWindow() {
    UseQtTranslations(DisplayScript::Simplified);
}

// The sections are not installed yet at this point, so a page can only keep the reference to
// m_sections here and use what is in it later.
void SaveEditorWindow::buildPages() {
    // Made in tab order.
    m_settingsPage = new SettingsPage(m_tabs, m_sections);
    m_progressPage = new ProgressPage(m_tabs, m_save, m_sections, m_catalogs);
    auto* inventory = new InventoryPage(m_tabs, m_save, m_sections);
    auto* attributes = new AttributePage(m_tabs, m_save, m_sections);
    auto* spells = new SpellPage(m_tabs, m_save, m_sections, m_catalogs);
    auto* stars = new StarPage(m_tabs, m_save, m_sections);
    m_equipmentPetsPage = new EquipmentPetsPage(m_tabs, m_save, m_sections, m_catalogs);
    auto* letters = new LettersPage(m_tabs, m_save, m_sections);
    auto* lore = new LorePage(m_tabs, m_save, m_sections);
    m_achievementsPage = new AchievementsPage(m_tabs, m_save, m_sections);
    // This order fixes the tab indexes, and with them the captions in kPageCaptions and
    // kAchievementsPage.
    m_pages = {m_settingsPage,
               m_progressPage,
               inventory,
               attributes,
               spells,
               stars,
               m_equipmentPetsPage,
               letters,
               lore,
               m_achievementsPage,
               MakeGuidePage(m_tabs),
               MakeInstructionsPage(m_tabs)};
    for (SaveEditorPage* page : m_pages) {
        // The tabs start without text; applyDisplayTexts sets the captions in the current script.
        m_tabs->addTab(page, QString());
    }
    // The search covers all descendants of the window, so it has to follow the making of every
    // page, or later grids would be missed.
    for (QTableWidget* grid : findChildren<QTableWidget*>()) {
        CompactRows(grid);
    }

    QTableWidget* equipment = m_equipmentPetsPage->equipment->grid;
    m_partyScroll = new PartyScroll(this);
    m_partyScroll->addGrid(attributes->grid, false);
    m_partyScroll->addGrid(spells->grid, true);
    m_partyScroll->addGrid(stars->grid, true);
    m_partyScroll->addGrid(equipment, false);
    // "表格列突出显示": a click in a party grid or the pet grid highlights that column.
    for (QTableWidget* grid : {attributes->grid, spells->grid, stars->grid, equipment,
                               m_equipmentPetsPage->pets->grid}) {
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int, int column) {
            // The setting is read at each click, so a change to it takes effect without
            // reconnecting the grids.
            if (m_settings.highlightGridColumn) {
                grid->selectColumn(column);
            }
        });
    }
    // Membership changes rewrite rows 45 and 102 of the attribute grid.
    connect(m_progressPage, &EditorPage::edited, attributes, &EditorPage::refresh);
}

std::filesystem::path SaveEditorWindow::settingsPath() const {
    return m_services.settingsFolder / std::filesystem::path(u8"古剑奇谭.ini");
}

void SaveEditorWindow::loadSettings() {
    // A file that cannot be read or parsed leaves m_settings with the values it already had, and
    // the lines below derive script and folder from those.
    const Result<std::string> bytes = ReadWholeFile(settingsPath(), kSettingsFileLimit);
    if (bytes) {
        if (std::optional<SaveEditorSettings> read = ParseSaveEditorSettings(*bytes)) {
            m_settings = std::move(*read);
        }
    }
    m_script = m_settings.traditional ? DisplayScript::Traditional : DisplayScript::Simplified;
    // Starts equal to the loaded setting, so that switchScript acts only on a real change.
    m_traditionalShown = m_settings.traditional;
    m_fileBar->folderBox->setText(GbkToQString(m_settings.saveFolderGbk));
    // Filling the box by setText does not emit textEdited, so the open save's folder has to be set
    // separately.
    m_save.folder = GbkToPath(m_settings.saveFolderGbk);
}

// Collects from the pages itself, so callers need not do it first, but anything changed only in
// m_settings must already be shown in the page that keeps it, or the page's old value may replace
// it.
void SaveEditorWindow::writeSettings() {
    collectSettings();
    const std::string error =
        WriteFileAtomically(settingsPath(), SaveEditorSettingsBytes(m_settings)).error();
    if (!error.empty()) {
        showMessage(error);
    }
}

// Needs installed sections, since applyListOptions dereferences them. It also passes the number
// options on to the lists, so a click on such an option takes effect together with the write.
void SaveEditorWindow::collectSettings() {
    for (const SaveEditorPage* page : m_pages) {
        page->collectOptions(m_settings);
    }
    applyListOptions();
    m_settings.saveFolderGbk = QStringToGbk(m_fileBar->folderBox->text());
}

void SaveEditorWindow::applyDisplayTexts() {
    if (m_launcher != nullptr) {
        m_launcher->setWindowTitle(ToQString(SaveEditorDisplayText(m_script, kProductTitle)));
    }
    // Rereads the settings file, so rows that are not written yet would vanish from the
    // achievements page; switchScript therefore writes the settings before it comes here.
    loadRecordedRows();
    m_fileBar->applyTexts(m_script);
    for (std::size_t k = 0; k < m_pages.size(); ++k) {
        m_pages[k]->applyTexts(m_script);
        m_tabs->setTabText(static_cast<int>(k), ListCaption(m_script, kPageCaptions[k]));
    }
}

// Shows the recorded rows as the file holds them, not as m_settings does. A file that cannot be
// read or parsed gives an empty list.
void SaveEditorWindow::loadRecordedRows() {
    const Result<std::string> bytes = ReadWholeFile(settingsPath(), kSettingsFileLimit);
    const std::optional<SaveEditorSettings> read =
        bytes ? ParseSaveEditorSettings(*bytes) : std::nullopt;
    m_achievementsPage->showRecordedRows(read ? RecordedSceneRows(read->recordedRows)
                                              : std::vector<std::string>());
}

// Replaces every section with a new one in the current script, so whatever the old ones held is
// gone. Callers that want to keep options changed in the pages must run collectSettings first.
void SaveEditorWindow::installSections() {
    m_sections = InstallSections(m_save, m_catalogs, m_script);
    // Remembered so that followScriptBeforeRead can tell whether the sections still match the
    // chosen script.
    m_sectionsScript = m_script;
    // The count refers to the replaced progress section's text, so it restarts with the new
    // section.
    m_recordedShown = 0;
    // The scene list holds the catalog's scenes followed by the recorded positions.
    for (const std::string& row : RecordedSceneRows(m_settings.recordedRows)) {
        m_sections.progress->AddRecordedRow(row);
    }
    // Fresh sections know none of the kept options; showing them again also hands them to the
    // sections the pages bind.
    for (SaveEditorPage* page : m_pages) {
        page->showOptions(m_settings);
    }
    applyListOptions();
}

void SaveEditorWindow::applyListOptions() {
    m_sections.mapItems->SetShowKeys(m_settings.showMapItemNumbers);
    const auto list = [this](FlagListId id) {
        // The id's numeric value is the index into flagLists, so both must keep the same order.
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
    for (SaveEditorPage* page : m_pages) {
        page->refresh();
    }
    m_fileBar->versionBox->setText(GbkToQString(m_sections.progress->VersionShown()));
    showRecordedPositions();
}

void SaveEditorWindow::showRecordedPositions() {
    // With no save loaded or the progress section switched off, this read has recorded nothing to
    // take over.
    if (!m_save.loaded || !m_settings.read.On(SectionSetting::Progress)) {
        return;
    }
    // Positions recorded by this read ("记录存档中的坐标") join the box and the settings.
    const std::string& recorded = m_sections.progress->RecordedPositionsText();
    // m_recordedShown is the number of bytes already passed on, which relies on the text growing
    // only at its end. With 40 bytes shown and 65 now present, substr(40) yields the 25 new ones
    // and the count becomes 65; an equal length means nothing new.
    if (recorded.size() > m_recordedShown) {
        m_achievementsPage->addRecordedRows(
            SplitRecordedText(std::string_view(recorded).substr(m_recordedShown)));
        m_recordedShown = recorded.size();
        // Comes after the rows are added to the page, because writeSettings collects from the
        // pages.
        writeSettings();
    }
}

// Acts only when the script really changes: a second call with true finds m_traditionalShown set
// and falls through both branches. In each branch m_script is set before the texts are applied,
// and the settings are written before applyDisplayTexts rereads the recorded rows from the file.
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
}

void SaveEditorWindow::sectionClicked(int setting, bool on) {
    // Takes over the page's other boxes first; otherwise showOptions below would put their older
    // values back.
    m_settingsPage->collectOptions(m_settings);
    SetSectionSetting(m_settings.read, static_cast<SectionSetting>(setting), on);
    // The page has to show the new values before writeSettings, which copies its boxes into
    // m_settings again.
    m_settingsPage->showOptions(m_settings);
    SectionSettingsChanged(m_save, false);
    // The settings change may alter whether the open save can be saved or refreshed, so the
    // buttons are updated.
    showOpenSave();
    writeSettings();
}

// Keeps the order of sectionClicked, for all section settings at once.
void SaveEditorWindow::readAllClicked(bool turnOn) {
    m_settingsPage->collectOptions(m_settings);
    SetAllSectionSettings(m_settings.read, turnOn);
    m_settingsPage->showOptions(m_settings);
    SectionSettingsChanged(m_save, true);
    showOpenSave();
    writeSettings();
}

// Bundles what one command needs; a null chooser means the window's own choice, m_chooser. Script
// and sound setting are copied here, so a later change counts from the next command on. The bundle
// refers to the chooser and the window and must not outlive either.
SaveEditorServices SaveEditorWindow::commandServices(SaveFileChooser* chooser) {
    SaveEditorServices services{m_services.prompt, chooser ? *chooser : *m_chooser,
                                *m_shell,          m_services.system,
                                m_services.sound,  m_script};
    services.promptSounds = m_settings.playPromptSounds;
    services.beforeRead = [this] {
        // Set here and not by the callers, because a save reads again only if it changed the
        // file's length and the setting asks for it; commandDone then knows whether a read took
        // place.
        m_readInCommand = true;
        followScriptBeforeRead();
    };
    services.afterCommand = [this](const CommandOutcome& outcome) { commandDone(outcome); };
    return services;
}

void SaveEditorWindow::followScriptBeforeRead() {
    // Rebuilding waits for a read because it drops the sections' contents, which the read clears
    // anyway. When the script is unchanged, the existing sections are reused.
    if (m_sectionsScript == m_script) {
        return;
    }
    // The new sections take the options and recorded rows the old ones held.
    collectSettings();
    installSections();
    // The progress page's catalog lists have to be filled again from the new sections; the other
    // pages' texts were already changed by switchScript.
    m_progressPage->applyTexts(m_script);
}

void SaveEditorWindow::readSave(SaveFileChooser* chooser) {
    // The settings must be current before the command, as they decide which sections are read and
    // whether the sound plays.
    m_settingsPage->collectOptions(m_settings);
    SaveEditorServices services = commandServices(chooser);
    ChooseAndLoad(m_save, m_settings.read, services);
}

void SaveEditorWindow::readSaveFrom(const std::filesystem::path& path) {
    // May live on the stack, because the whole command, dialog and read included, ends before
    // readSave returns.
    ChosenFile chosen(path);
    readSave(&chosen);
}

void SaveEditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Uses the same test as the drop, so a file that would not be opened is not accepted while it
    // is dragged.
    if (DroppedSave(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void SaveEditorWindow::dropEvent(QDropEvent* event) {
    if (openDropped(event->mimeData())) {
        event->acceptProposedAction();
    }
}

// The result tells whether the drop was a save or the achievement file, not whether reading it
// succeeded; those failures are reported by the command.
bool SaveEditorWindow::openDropped(const QMimeData* data) {
    const std::optional<std::filesystem::path> path = DroppedSave(data);
    if (path) {
        readSaveFrom(*path);
    }
    return path.has_value();
}

void SaveEditorWindow::writeSave() {
    SaveEditorServices services = commandServices();
    // The read settings are needed for saving too, since a write that changes the file's length
    // may be followed by a read.
    Save(m_save, m_settings.read, services);
}

void SaveEditorWindow::refreshSave() {
    SaveEditorServices services = commandServices();
    Refresh(m_save, m_settings.read, services);
}

void SaveEditorWindow::openFolder() {
    const Result<void> opened = OpenSaveFolder(m_save, *m_shell);
    // Done before the error check, because OpenSaveFolder may have replaced an empty folder with
    // the default one even when opening it then fails.
    m_fileBar->folderBox->setText(QString::fromStdU16String(m_save.folder.u16string()));
    if (!opened) {
        showMessage(opened.error());
        return;
    }
    playPromptSound();
}

void SaveEditorWindow::playPromptSound() {
    PlayPromptSound(m_services.sound, m_settings.playPromptSounds, 1);
}

// Runs at the end of every read, save and refresh, also after a cancelled dialog or a refused
// save, so it shows the state that is left without assuming success.
void SaveEditorWindow::commandDone(const CommandOutcome& outcome) {
    showSave();
    if (m_readInCommand) {
        // Cleared at once, so that a later plain save leaves the grids where the user scrolled
        // them. The scroll follows showSave and so works on refreshed grids.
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
    // This runs after each edit too, so the settings file is written only when a command has given
    // the open save another folder than the box shows.
    if (m_fileBar->folderBox->text() != folder) {
        m_fileBar->folderBox->setText(folder);
        writeSettings();
    }
    m_fileBar->fileNameBox->setText(QString::fromUtf8(m_save.fileName));
    // The save button is off, for instance, after a refused read or while the recorded offsets are
    // stale.
    m_fileBar->saveButton->setEnabled(m_save.canSave);
    m_fileBar->refreshButton->setEnabled(m_save.canRefresh);
    QString title = QString::fromUtf8(kProductTitle);
    if (!m_save.fileName.empty()) {
        // With a.sav open and edited the title reads "Ashgrove - a.sav*"; with no file name it is
        // the product title alone.
        title += " - " + QString::fromUtf8(m_save.fileName) + (m_save.unsaved ? "*" : "");
    }
    setWindowTitle(title);
}

void SaveEditorWindow::showMessage(std::string_view utf8) {
    // Messages arrive as UTF-8 but SaveEditorDisplayText takes GBK, so both texts are converted
    // before they are put into the current script.
    m_services.prompt.Ask(SaveEditorDisplayText(m_script, Utf8ToGbk("注意")),
                          SaveEditorDisplayText(m_script, Utf8ToGbk(utf8)), PromptButtons::Ok);
}

}  // namespace tw
