#pragma once
// The memory editor of game 2 ("Emberlock"): fifteen pages over one MemoryEditorCore, the
// status line, the attach timer that finds the game by itself, the lock timers and the
// settings file "古剑奇谭贰.ini" in the settings folder.

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <thread>
#include <vector>

#include "common/text/display_text.hpp"
#include "memory_editor/core/memory_editor_core.hpp"
#include "memory_editor/core/session/hotkey_table.hpp"
#include "memory_editor/ui/global_hotkeys.hpp"
#include "memory_editor/ui/lock_timers.hpp"
#include "memory_editor/ui/memory_editor_page.hpp"
#include "memory_editor/ui/qt_program_starter.hpp"
#include "memory_editor/ui/window_feedback.hpp"
#include "ui/editor_services.hpp"

namespace tw {

namespace memory_pages {
class SettingsPage;
}

class MemoryEditorWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 787;
    static constexpr int kHeight = 564;
    static constexpr int kPageCount = 15;
    static constexpr int kAttachPeriodMs = 1000;

    // A non-modal window owned by the launcher.
    MemoryEditorWindow(EditorServices& services, QWidget* launcher);
    ~MemoryEditorWindow() override;

    DisplayScript displayScript() const { return m_core->settings.script; }
    MemoryEditorCore& core() { return *m_core; }
    LockTimers& locks() { return *m_locks; }
    GlobalHotkeys& hotkeys() { return *m_hotkeys; }
    // One tick of the attach timer "古剑贰时钟1" (tests call it instead of waiting). When the
    // game appears, its addresses are resolved on a thread of their own while the window goes
    // on; the status line counts the steps, and the result is taken on the window's thread.
    void attachTick();
    // Waits for an attach that is resolving and takes its result (tests); whether attached.
    bool waitForAttach();
    // The settings file of this window.
    std::filesystem::path settingsPath() const;
    // What "F3=运行古剑奇谭贰" starts the game with (tests give their own).
    void setProgramStarter(ProgramStarter& starter) { m_starter = &starter; }
    // What grabs the lock hotkeys instead of the system's (tests give their own; it must
    // outlive the window's use of it): the keys are grabbed with it again at once.
    void setHotkeyGrabber(HotkeyGrabber& grabber);

  Q_SIGNALS:
    // The window's closing step has run; the launcher may open an editor by itself again.
    void closing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPages();
    // "Recaption": the launcher's caption, the text pages and every fixed text and
    // catalog-derived list of the pages in the current script.
    void recaption();
    void refreshPages();
    // The settings page's check boxes and text read length into the core's settings.
    void takeSettings();
    void loadSettings();
    void storeSettings();
    // Grabs the hotkey table's keys while "监视游戏热键" is ticked, and lets them go otherwise;
    // the table marks the keys that were refused.
    void applyHotkeys();
    void hotkeyPressed(int row);
    void startAttach(ProcessId processId);
    void finishAttach(GameAttachment resolved, double seconds);
    // "F3=运行古剑奇谭贰": the game below the current folder or the program's folder.
    void runGame();

    EditorServices& m_services;
    QWidget* m_launcher;
    Game2Catalogs m_catalogs;
    std::unique_ptr<WindowFeedback> m_feedback;
    std::unique_ptr<MemoryEditorCore> m_core;
    LockTimers* m_locks;
    std::unique_ptr<MemoryPageContext> m_context;
    QTabWidget* m_tabs;
    QLabel* m_statusLine;
    QTimer* m_attachTimer;
    memory_pages::SettingsPage* m_settingsPage = nullptr;
    std::vector<EditorPage*> m_pages;
    GlobalHotkeys* m_hotkeys;
    HotkeyGrabber* m_grabber;
    std::vector<HotkeyBinding> m_hotkeyTable = DefaultHotkeys();
    QtProgramStarter m_systemStarter;
    ProgramStarter* m_starter = &m_systemStarter;
    bool m_closed = false;
    bool m_attaching = false;
    std::thread m_attachThread;
};

}  // namespace tw
