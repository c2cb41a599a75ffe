/*
 * Ties the pages, the settings file, the lock hotkeys and the running game together in one window.
 * The constructor builds the pages, connects their signals, loads the settings and only then
 * captions the pages, grabs the hotkeys and starts the attach timer. Settings flow from the
 * controls into the core through takeSettings() and from the controls to the file through
 * storeSettings(), so the controls are the source for both. Each timer tick looks for the game;
 * once it is found, a worker thread resolves its addresses and posts the result back, so that
 * widgets and core state change on the window's thread. Closing stores the settings and drops an
 * attach result that arrives later.
 */
#include "memory_editor/ui/memory_editor_window.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <chrono>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/session/memory_editor_settings_file.hpp"
#include "memory_editor/ui/pages/achievements_page.hpp"
#include "memory_editor/ui/pages/attributes_page.hpp"
#include "memory_editor/ui/pages/battle_page.hpp"
#include "memory_editor/ui/pages/coordinates_page.hpp"
#include "memory_editor/ui/pages/equipment_page.hpp"
#include "memory_editor/ui/pages/home_page.hpp"
#include "memory_editor/ui/pages/items_page.hpp"
#include "memory_editor/ui/pages/letters_page.hpp"
#include "memory_editor/ui/pages/level_up_page.hpp"
#include "memory_editor/ui/pages/lore_page.hpp"
#include "memory_editor/ui/pages/other_page.hpp"
#include "memory_editor/ui/pages/settings_page.hpp"
#include "memory_editor/ui/pages/table_page.hpp"
#include "memory_editor/ui/pages/text_page.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// Plain ASCII has the same bytes in GBK, so recaption() passes it on without the Utf8ToGbk the
// page titles need.
constexpr std::string_view kProductTitle = "Emberlock";
// Tab captions by position: entry i belongs to m_pages[i], so this list and the one in
// buildPages() must change together. Entry 10, "坐标", for example, is the CoordinatesPage.
constexpr std::array<const char*, MemoryEditorWindow::kPageCount> kPageTitles = {
    "设置", "物品烹饪", "属性", "升级", "战斗",  "装备", "家园", "书信",
    "博物", "成就",     "坐标", "其它", "table", "攻略", "说明"};
constexpr std::string_view kNotRunning = "古剑奇谭贰：永夜初晗凝碧天没有运行，先运行游戏";
// A text read longer than this is no name: a mistyped length must not allocate gigabytes.
constexpr unsigned kLongestTextRead = 4096;

// The controls of the settings file's line 1 (in KeptCheck order) and line 2 (KeptBox order).
constexpr std::array<const char*, kKeptCheckCount> kKeptCheckControls = {
    "古剑贰全局设置选择框1", "古剑贰全局设置选择框2", "古剑贰全局设置选择框3",
    "古剑贰全局设置选择框4", "古剑贰全局设置选择框5", "古剑贰全局设置选择框6",
    "古剑贰全局设置选择框7", "古剑贰table选择框1",    "古剑贰坐标选择框1",
    "古剑贰坐标选择框2"};
constexpr std::array<const char*, kKeptBoxCount> kKeptBoxControls = {
    "古剑贰全局设置编辑框1", "古剑贰table编辑框1",  "古剑贰table编辑框3", "古剑贰table编辑框4",
    "古剑贰table编辑框5",    "古剑贰table编辑框6",  "古剑贰table编辑框7", "古剑贰table编辑框8",
    "古剑贰table编辑框9",    "古剑贰table编辑框10", "古剑贰坐标编辑框1",  "古剑贰坐标编辑框2",
    "古剑贰坐标编辑框3"};

}  // namespace

// The members are initialized in the order the class declares them, and that order matters: the
// core takes the catalogs and the feedback, the lock timers take the core's session, and the
// context refers to all four.
MemoryEditorWindow::MemoryEditorWindow(EditorServices& services, QWidget* launcher)
    : QWidget(launcher, Qt::Window),
      m_services(services),
      m_launcher(launcher),
      m_catalogs(LoadGame2Catalogs({services.settingsFolder})),
      m_feedback(std::make_unique<WindowFeedback>(services)),
      m_core(std::make_unique<MemoryEditorCore>(services.memory, m_catalogs, *m_feedback)),
      m_locks(new LockTimers(this, m_core->session, *m_feedback)),
      m_context(std::make_unique<MemoryPageContext>(
          MemoryPageContext{*m_core, m_catalogs, *m_feedback, *m_locks})),
      m_tabs(Named<QTabWidget>(this, "古剑贰高级选择夹1")),
      m_statusLine(Named<QLabel>(this, "古剑贰透明标签1")),
      m_attachTimer(new QTimer(this)),
      m_hotkeys(new GlobalHotkeys(this)),
      m_grabber(m_hotkeys) {
    setObjectName("古剑贰");
    // Closing deletes the window, so the destructor has to cope with an attach that is still
    // resolving.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kProductTitle));
    resize(kWidth, kHeight);
    move(50, 50);
    // The feedback is created before the core that owns the settings, so it can be given them only
    // now.
    m_feedback->useSettings(m_core->settings);
    m_core->SetPrompt(&services.prompt);

    auto* frame = Named<QGroupBox>(this, "古剑贰分组框1");
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(m_tabs, 1);
    frameLayout->addWidget(m_statusLine);
    m_statusLine->setFixedHeight(30);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // Must come before the lookup of the output box and the connections below: m_settingsPage is
    // null and m_pages empty until then.
    buildPages();
    m_feedback->setOutputBox(findChild<QPlainTextEdit*>(QString::fromUtf8("古剑贰场景编辑框1")));
    // The core reports its status as GBK text; it is put into the script in force when the message
    // arrives.
    m_core->SetStatusListener([this](const std::string& gbk) {
        m_statusLine->setText(ToQString(MemoryEditorDisplayText(displayScript(), gbk)));
    });
    m_core->coordinates.storeSettings = [this] { storeSettings(); };
    m_core->coordinates.loadSettings = [this] { loadSettings(); };
    m_statusLine->setText(
        ToQString(MemoryEditorDisplayText(displayScript(), Utf8ToGbk(kNotRunning))));

    // The hotkeys are applied again because the watch option may be among the boxes just clicked.
    connect(m_settingsPage, &memory_pages::SettingsPage::keptClicked, this, [this] {
        takeSettings();
        storeSettings();
        applyHotkeys();
        m_feedback->PromptSound(1);
    });
    // recaption() already includes SettingsChanged() and a refresh of every page, so the other
    // branch does just these two and leaves the captions alone.
    connect(m_settingsPage, &memory_pages::SettingsPage::namesClicked, this,
            [this](bool labelsChanged) {
                takeSettings();
                if (labelsChanged) {
                    recaption();
                } else {
                    m_core->SettingsChanged();
                    refreshPages();
                }
                storeSettings();
                m_feedback->PromptSound(1);
            });
    connect(m_settingsPage, &memory_pages::SettingsPage::scriptClicked, this, [this] {
        takeSettings();
        recaption();
        storeSettings();
        m_feedback->PromptSound(1);
    });
    connect(m_settingsPage->runGame, &QPushButton::clicked, this, &MemoryEditorWindow::runGame);
    // Each edit takes effect in the core at once but is not written to the file here.
    connect(m_settingsPage->textReadLength, &QLineEdit::textChanged, this,
            [this] { takeSettings(); });
    // The lock period applies at once, also to running locks, and is kept in the settings file.
    connect(m_settingsPage->lockPeriod, &QSpinBox::valueChanged, this, [this](int periodMs) {
        m_locks->setPeriodMs(periodMs);
        storeSettings();
    });
    // "自动刷新坐标" and "匹配场景" are kept in the settings file.
    connect(m_locks, &LockTimers::toggled, this, [this](Lock& lock) {
        for (Lock* kept : m_core->coordinates.Locks()) {
            if (kept == &lock) {
                storeSettings();
            }
        }
    });
    for (EditorPage* page : m_pages) {
        connect(page, &EditorPage::commandDone, this, [this] { m_feedback->PromptSound(1); });
        // "自由删除装备" and "输出全部文本": stored, then the prompt sound.
        connect(page, &EditorPage::optionClicked, this, [this] {
            takeSettings();
            storeSettings();
            m_feedback->PromptSound(1);
        });
        // The page that made the edit is left out; the others may show the same game data and read
        // it again.
        connect(page, &EditorPage::edited, this, [this, page] {
            for (EditorPage* other : m_pages) {
                if (other != page) {
                    other->refresh();
                }
            }
        });
    }

    connect(m_settingsPage, &memory_pages::SettingsPage::hotkeysEdited, this, [this] {
        m_hotkeyTable = m_settingsPage->hotkeys();
        storeSettings();
        applyHotkeys();
    });
    connect(m_hotkeys, &GlobalHotkeys::pressed, this, &MemoryEditorWindow::hotkeyPressed);

    // Runs after the connections but before the rows are built, since those need the hotkey table
    // from the file.
    loadSettings();
    // One row per lock, in page order; a lock the file does not name keeps its default keys.
    std::vector<memory_pages::SettingsPage::HotkeyRow> rows;
    std::vector<HotkeyBinding> keys;
    for (Lock* lock : m_core->families.Locks()) {
        rows.push_back({lock->Name(), m_locks->boxOf(*lock)});
        // Asked by name and not by whether the keys are empty, so that a lock the file lists
        // without keys does not get its default back.
        const bool named = std::ranges::any_of(
            m_hotkeyTable, [lock](const HotkeyBinding& key) { return key.lock == lock->Name(); });
        keys.push_back(
            {lock->Name(), KeysOf(named ? m_hotkeyTable : DefaultHotkeys(), lock->Name())});
    }
    // From here the table has one row per lock in the order of families.Locks(). Entries of the
    // file that name no lock are gone, and the row number serves as the hotkey's id.
    m_hotkeyTable = std::move(keys);
    m_settingsPage->setHotkeyRows(std::move(rows), m_hotkeyTable);
    // Comes after loading, because the script and the label options decide what the captions say.
    recaption();
    applyHotkeys();
    connect(m_attachTimer, &QTimer::timeout, this, &MemoryEditorWindow::attachTick);
    m_attachTimer->start(kAttachPeriodMs);
}

// An attach still resolving reads the game through the shared memory object: it ends first.
MemoryEditorWindow::~MemoryEditorWindow() {
    // Destroying a std::thread that is still joinable would end the program. Calls the thread has
    // queued for this window are discarded by Qt when the QObject goes, so finishAttach() does not
    // run on a destroyed window.
    if (m_attachThread.joinable()) {
        m_attachThread.join();
    }
}

// Creates the pages in tab order. The settings page is also kept under its own type, because the
// window reads its controls and connects to its signals directly. The tabs get empty captions
// here; recaption() fills them in.
void MemoryEditorWindow::buildPages() {
    using namespace memory_pages;
    MemoryPageContext& context = *m_context;
    m_settingsPage = new SettingsPage(m_tabs, context);
    m_pages = {m_settingsPage,
               new ItemsPage(m_tabs, context),
               new AttributesPage(m_tabs, context),
               new LevelUpPage(m_tabs, context),
               new BattlePage(m_tabs, context),
               new EquipmentPage(m_tabs, context),
               new HomePage(m_tabs, context),
               new LettersPage(m_tabs, context),
               new LorePage(m_tabs, context),
               new AchievementsPage(m_tabs, context),
               new CoordinatesPage(m_tabs, context),
               new OtherPage(m_tabs, context),
               new TablePage(m_tabs, context),
               new TextPage(m_tabs, context, "古剑贰说明编辑框2", std::string()),
               new TextPage(m_tabs, context, "古剑贰说明编辑框1", MemoryEditorHelpText())};
    for (EditorPage* page : m_pages) {
        m_tabs->addTab(page, QString());
    }
}

void MemoryEditorWindow::recaption() {
    const DisplayScript script = displayScript();
    if (m_launcher != nullptr) {
        m_launcher->setWindowTitle(ToQString(MemoryEditorDisplayText(script, kProductTitle)));
    }
    // Comes before the loop, so that the refreshed pages read what the core has derived from the
    // new settings.
    m_core->SettingsChanged();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_tabs->setTabText(static_cast<int>(i),
                           ToQString(MemoryEditorDisplayText(script, Utf8ToGbk(kPageTitles[i]))));
        m_pages[i]->applyTexts(script);
        m_pages[i]->refresh();
    }
    // The lock boxes of the later pages have their captions now.
    m_settingsPage->showLockCaptions();
}

void MemoryEditorWindow::refreshPages() {
    for (EditorPage* page : m_pages) {
        page->refresh();
    }
}

// Copies the controls into the core's settings and changes nothing else: callers store the file,
// refresh the pages or apply the hotkeys themselves as needed.
void MemoryEditorWindow::takeSettings() {
    MemoryEditorSettings& settings = m_core->settings;
    const memory_pages::SettingsPage& page = *m_settingsPage;
    settings.playSounds = page.playSounds->isChecked();
    settings.watchHotkeys = page.watchHotkeys->isChecked();
    settings.popups = page.popups->isChecked();
    settings.outputItemCodes = page.outputItemCodes->isChecked();
    settings.builtInNames = page.builtInNames->isChecked();
    settings.categoryLabels = page.categoryLabels->isChecked();
    settings.script =
        page.traditional->isChecked() ? DisplayScript::Traditional : DisplayScript::Simplified;
    // Looked up by object name through the kept-check table, so index 5 must stay this box if the
    // table is reordered.
    if (auto* freeDelete = findChild<QCheckBox*>(QString::fromUtf8(kKeptCheckControls[5]))) {
        settings.freeDelete = freeDelete->isChecked();
    }
    bool number = false;
    const int length = page.textReadLength->text().trimmed().toInt(&number);
    // Blank, non-numeric, zero and negative entries give 0, and so does a number too big for int,
    // because toInt() fails on it. " 20 " gives 20, and 5000 is cut to 4096.
    settings.textReadLength =
        number && length > 0 ? std::min(static_cast<unsigned>(length), kLongestTextRead) : 0;
}

// The name is handed over as char8_t so that path decodes it as UTF-8; plain chars would be read
// in the platform's own narrow encoding.
std::filesystem::path MemoryEditorWindow::settingsPath() const {
    const std::u8string name(kMemoryEditorSettingsFileName.begin(),
                             kMemoryEditorSettingsFileName.end());
    return m_services.settingsFolder / std::filesystem::path(name);
}

// Fills the controls from the file and then the core from the controls. Each section is optional,
// and an absent one leaves its controls as they are. It also serves the coordinates family,
// through the callback set in the constructor. The lock period comes first because the coordinate
// locks below start with it.
void MemoryEditorWindow::loadSettings() {
    const Result<std::string> bytes = ReadWholeFile(settingsPath(), kSettingsFileLimit);
    // Without a readable file the controls keep their present state, and the core still has to be
    // given it.
    if (!bytes) {
        takeSettings();
        return;
    }
    const MemoryEditorSettingsFile file = ParseMemoryEditorSettings(*bytes);
    if (file.lockPeriodMs) {
        // Not stored again while the file is being read (its records are not taken yet).
        const QSignalBlocker quiet(m_settingsPage->lockPeriod);
        m_settingsPage->lockPeriod->setValue(*file.lockPeriodMs);
        // The blocked signal would have done this. The value is read back from the spin box, which
        // holds it to its own range, so that box and timers agree.
        m_locks->setPeriodMs(m_settingsPage->lockPeriod->value());
    }
    if (file.checks) {
        for (std::size_t i = 0; i < kKeptCheckCount; ++i) {
            // setChecked() does not emit clicked, so loading a tick neither toggles a lock nor
            // stores the file.
            if (auto* box = findChild<QCheckBox*>(QString::fromUtf8(kKeptCheckControls[i]))) {
                box->setChecked(file.checks->ticked[i]);
            }
        }
        (file.checks->traditional ? m_settingsPage->traditional : m_settingsPage->simplified)
            ->setChecked(true);
        // Ticked coordinate boxes start their timers.
        m_core->coordinates.RefreshLock().SetPeriodMs(
            (*file.checks)[KeptCheck::AutoRefreshCoords] ? m_locks->periodMs() : 0);
        // A period of 0 leaves the lock off.
        m_core->coordinates.MapFollowLock().SetPeriodMs(
            (*file.checks)[KeptCheck::MatchScene] ? m_locks->periodMs() : 0);
        // The periods were set on the locks directly, so the boxes and timers have to be brought
        // in line with them.
        m_locks->followAll();
    }
    if (file.boxes) {
        for (std::size_t i = 0; i < kKeptBoxCount; ++i) {
            if (auto* box = findChild<QLineEdit*>(QString::fromUtf8(kKeptBoxControls[i]))) {
                box->setText(GbkToQString(file.boxes->texts[i]));
            }
        }
    }
    if (file.hotkeys) {
        m_hotkeyTable = *file.hotkeys;
    }
    // The records are what the file holds now (none when it has only lines 1 and 2).
    m_core->coordinates.savedRecords = file.savedRecords;
    // Last, so that the core receives the controls as the file has just set them.
    takeSettings();
}

// Rewrites the whole file from the controls, the core's saved records and the hotkey table.
// Records not yet loaded into the core would therefore be lost, which is why loadSettings() keeps
// the period's signal quiet. A control that is not found leaves its entry at the default.
void MemoryEditorWindow::storeSettings() {
    KeptChecks checks;
    for (std::size_t i = 0; i < kKeptCheckCount; ++i) {
        if (auto* box = findChild<QCheckBox*>(QString::fromUtf8(kKeptCheckControls[i]))) {
            checks.ticked[i] = box->isChecked();
        }
    }
    checks.traditional = m_settingsPage->traditional->isChecked();
    KeptBoxes boxes;
    for (std::size_t i = 0; i < kKeptBoxCount; ++i) {
        if (auto* box = findChild<QLineEdit*>(QString::fromUtf8(kKeptBoxControls[i]))) {
            boxes.texts[i] = QStringToGbk(box->text());
        }
    }
    // Write failures of the settings file are not reported.
    (void)WriteFileAtomically(
        settingsPath(),
        FormatMemoryEditorSettings(checks, boxes, m_core->coordinates.savedRecords, m_hotkeyTable,
                                   m_settingsPage->lockPeriod->value()));
}

void MemoryEditorWindow::runGame() {
    // The paths go through UTF-16, which keeps folder names with Chinese characters intact.
    std::vector<std::filesystem::path> folders{
        std::filesystem::path(QDir::currentPath().toStdU16String()),
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String())};
    RunGame(m_core->session, *m_feedback, folders, *m_starter);
}

void MemoryEditorWindow::setHotkeyGrabber(HotkeyGrabber& grabber) {
    // The old grabber lets go first; keys it still held could be refused to the new one, and
    // clear() could no longer reach them after the switch.
    m_grabber->clear();
    m_grabber = &grabber;
    applyHotkeys();
}

// Starts from nothing each time, so it can be called after any change to the table or the watch
// option. The row number goes in as the id and comes back in the press: row 3 is added with id 3,
// and hotkeyPressed(3) toggles the lock of row 3.
void MemoryEditorWindow::applyHotkeys() {
    m_grabber->clear();
    // Sized for the whole table even when nothing is grabbed, so that marks from an earlier call
    // are cleared.
    std::vector<bool> refused(m_hotkeyTable.size(), false);
    if (m_core->settings.watchHotkeys) {
        for (std::size_t row = 0; row < m_hotkeyTable.size(); ++row) {
            const QString keys = QString::fromStdString(m_hotkeyTable[row].keys);
            // A row without keys is neither grabbed nor marked as refused.
            refused[row] =
                !keys.isEmpty() &&
                !m_grabber->add(static_cast<int>(row),
                                QKeySequence::fromString(keys, QKeySequence::PortableText));
        }
    }
    m_settingsPage->markRefusedHotkeys(std::move(refused));
}

void MemoryEditorWindow::hotkeyPressed(int row) {
    // The id is checked against the present table, because it indexes the vector directly.
    if (row < 0 || static_cast<std::size_t>(row) >= m_hotkeyTable.size() ||
        !m_core->settings.watchHotkeys) {
        return;
    }
    if (Lock* lock = m_core->families.FindLock(m_hotkeyTable[static_cast<std::size_t>(row)].lock)) {
        // Goes through LockTimers, so the box, the timer and the toggled signal follow just as
        // after a click.
        m_locks->toggle(*lock);
    }
}

void MemoryEditorWindow::attachTick() {
    // While a worker is resolving, the search is skipped, so a second attach cannot start beside
    // it.
    if (m_attaching || m_closed) {
        return;
    }
    const GameSearch found = m_core->SearchGame(m_services.system);
    if (found.event == AttachTickEvent::Detached) {
        // The game has gone, so the pages must stop showing its data.
        refreshPages();
    } else if (m_core->attachment.windowHandle > 0 && m_core->attachment.attachMarker.empty()) {
        startAttach(found.attach);
    }
}

// Starts the worker for one attach. It is called from attachTick(), which has checked that none is
// running.
void MemoryEditorWindow::startAttach(ProcessId processId) {
    // Set before the thread starts; finishAttach() clears it on the window's thread.
    m_attaching = true;
    m_core->ShowStatus(AttachingStatusText());
    // The previous thread has posted its result but was not joined yet, and assigning over a
    // joinable thread would end the program.
    if (m_attachThread.joinable()) {
        m_attachThread.join();
    }
    // Fetched here, so the worker need not go through m_core; it uses this only as the target of
    // queued calls.
    ProcessMemory& memory = m_core->Memory();
    m_attachThread = std::thread([this, &memory, processId] {
        const auto started = std::chrono::steady_clock::now();
        // The progress callback runs on the worker, so it only queues the status text for the
        // window's thread. Step 3 appends " (3/" and the value of kAttachSteps to the attaching
        // text.
        GameAttachment resolved = ResolveAttachment(processId, memory, [this](int done) {
            QMetaObject::invokeMethod(
                this,
                [this, done] {
                    if (m_attaching) {
                        m_core->ShowStatus(AttachingStatusText() + " (" + std::to_string(done) +
                                           "/" + std::to_string(kAttachSteps) + ")");
                    }
                },
                Qt::QueuedConnection);
        });
        // Measured on the worker, so the time the result waits in the event queue is not counted.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        QMetaObject::invokeMethod(
            this,
            [this, resolved = std::move(resolved), seconds]() mutable {
                finishAttach(std::move(resolved), seconds);
            },
            Qt::QueuedConnection);
    });
}

// Takes the worker's result on the window's thread. The flag is cleared before the closed check,
// so the attach counts as ended even if its result is dropped.
void MemoryEditorWindow::finishAttach(GameAttachment resolved, double seconds) {
    if (!m_attaching) {
        return;
    }
    m_attaching = false;
    // Completing now would attach the game again after closeEvent() has closed the attachment.
    if (m_closed) {
        return;
    }
    if (m_core->CompleteAttach(std::move(resolved), seconds) == AttachTickEvent::Attached) {
        refreshPages();
    }
}

bool MemoryEditorWindow::waitForAttach() {
    if (m_attachThread.joinable()) {
        m_attachThread.join();
    }
    // Joining only ensures that the result is queued. Delivering this window's posted events here
    // runs finishAttach() without waiting for the event loop, so the call belongs on the window's
    // thread.
    QCoreApplication::sendPostedEvents(this);
    return m_core->session.IsAttached();
}

void MemoryEditorWindow::closeEvent(QCloseEvent* event) {
    // A further close event skips this step, so the settings are stored and closing is emitted
    // once.
    if (!m_closed) {
        m_closed = true;
        // No operation acts on the game any more, even while a lock's timer still runs.
        CloseAttachment(m_core->attachment);
        m_attachTimer->stop();
        storeSettings();
        emit closing();
    }
    QWidget::closeEvent(event);
}

}  // namespace tw
