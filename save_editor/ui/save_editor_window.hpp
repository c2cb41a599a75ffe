#pragma once
// The save editor of game 1 ("Ashgrove").

#include <QMimeData>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "common/text/display_text.hpp"
#include "platform/save_files.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/save_editor_settings.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_commands.hpp"
#include "ui/editor_services.hpp"

namespace tw {

class FileBar;
class SaveEditorPage;
class SettingsPage;
class ProgressPage;
class EquipmentPetsPage;
class AchievementsPage;
class PartyScroll;

class SaveEditorWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 787;
    static constexpr int kHeight = 564;
    static constexpr int kPageCount = 12;

    // A non-modal window owned by the launcher. Tests pass their own open-file dialog and
    // file manager; otherwise the system's are used.
    SaveEditorWindow(EditorServices& services, QWidget* launcher,
                     SaveFileChooser* chooser = nullptr, SaveFolderShell* shell = nullptr);
    ~SaveEditorWindow() override;

    DisplayScript displayScript() const { return m_script; }
    const OpenSave& openSave() const { return m_save; }
    // What a drop onto the window does: one .sav file (or userdata.SAV) is read as if chosen
    // in the open-file dialog. False when the data holds no such file.
    bool openDropped(const QMimeData* data);

  protected:
    // A dropped .sav file (or userdata.SAV) is read as if chosen in the open-file dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The twelve pages in tab order, the party grids' scroll and column highlight.
    void buildPages();
    // Passes every text of the window through the display script again, and names this
    // editor in the launcher's caption.
    void applyDisplayTexts();
    // The recorded coordinate rows of the settings file into the recorded-positions box and
    // the scene table.
    void loadRecordedRows();
    // Puts the sections in place for the current script, with the recorded rows and options.
    void installSections();
    // Runs at the start of every read: after a script switch made with a save open, rebuilds
    // the sections in the current script, so the read names everything in it.
    void followScriptBeforeRead();
    // The list readers' number options ("显示书信编号" …), effective at the next read.
    void applyListOptions();
    // Every page shows what the last read found.
    void showSave();
    // The positions the last read recorded join the recorded-positions box and the settings.
    void showRecordedPositions();
    void switchScript(bool traditional);
    std::filesystem::path settingsPath() const;
    void loadSettings();
    void writeSettings();
    // The window's options, recorded rows and script into m_settings.
    void collectSettings();

    // "读取存档数据", with the window's open-file dialog unless another chooser is given.
    void readSave(SaveFileChooser* chooser = nullptr);
    // The read command with a file chosen otherwise (a drop).
    void readSaveFrom(const std::filesystem::path& path);
    void writeSave();
    void refreshSave();
    void openFolder();
    void sectionClicked(int setting, bool on);
    void readAllClicked(bool turnOn);
    // After a command on the save, before its prompt sound: every page and the file bar show
    // what it left.
    void commandDone(const CommandOutcome& outcome);
    void showOpenSave();
    void showMessage(std::string_view utf8);
    // The sound of a command that ended, when "播放提示音乐" is ticked.
    void playPromptSound();
    // The commands' surroundings; the window's own open-file dialog unless one is given.
    SaveEditorServices commandServices(SaveFileChooser* chooser = nullptr);

    EditorServices& m_services;
    QWidget* m_launcher;
    DisplayScript m_script = DisplayScript::Simplified;
    // The script the installed sections name things in.
    DisplayScript m_sectionsScript = DisplayScript::Simplified;
    // The script the window's texts were last applied in.
    bool m_traditionalShown = false;
    // The command running now has read a file (set at the start of every read).
    bool m_readInCommand = false;
    SaveEditorSettings m_settings;
    // How much of the progress section's recorded-positions text the box already shows.
    std::size_t m_recordedShown = 0;

    std::unique_ptr<SaveFileChooser> m_ownChooser;
    SaveFileChooser* m_chooser;
    std::unique_ptr<SaveFolderShell> m_ownShell;
    SaveFolderShell* m_shell;

    Game1Catalogs m_catalogs;
    OpenSave m_save;
    InstalledSections m_sections;

    FileBar* m_fileBar;
    QTabWidget* m_tabs;
    // Every page in tab order; the window loops over them for texts, options and refresh.
    std::vector<SaveEditorPage*> m_pages;
    // The pages with bindings of their own: the settings page's clicks, the scenes rebuilt
    // before a read, the equipment notices and the recorded-positions box.
    SettingsPage* m_settingsPage = nullptr;
    ProgressPage* m_progressPage = nullptr;
    EquipmentPetsPage* m_equipmentPetsPage = nullptr;
    AchievementsPage* m_achievementsPage = nullptr;
    PartyScroll* m_partyScroll = nullptr;
};

}  // namespace tw
