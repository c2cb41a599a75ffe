/*
 * Builds the launcher's two-page window and ties its controls to the settings file, the detection
 * timer and the two editors. The controls must exist before the settings are loaded, because
 * loading ticks the boxes and may start the timer. Buttons and timer ticks end in the same two
 * open methods, so an editor that still exists is reused whichever way it was asked for.
 * m_editorAutoOpened carries the state from one tick to the next.
 */
#include "launcher/ui/launcher_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/file_io.hpp"
#include "launcher/core/detection.hpp"
#include "launcher/ui/release_notes.hpp"

namespace tw {

namespace {

// The page becomes the parent and so owns the box; the pointer returned is only for access.
QCheckBox* AddCheckBox(QWidget* page, const char* name, const char* caption, QRect geometry,
                       bool ticked) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(geometry);
    box->setChecked(ticked);
    return box;
}

void BringToFront(QWidget* window) {
    // showNormal comes first because raising or activating alone does not restore a minimized
    // window.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace

LauncherWindow::LauncherWindow(EditorServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName("古剑");
    setWindowTitle("Tallowin");
    setFixedSize(kWidth, kHeight);
    buildControls();

    m_editorAutoOpened = false;
    loadSettings();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    m_placement = ComputeLauncherPlacement(screen.width(), screen.height());
    // The launcher starts centred across; only its top follows the placement rule.
    move((screen.width() - frameGeometry().width()) / 2, m_placement.launcherTop);
}

void LauncherWindow::buildControls() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("古剑选项卡1");
    tabs->setGeometry(0, 0, kWidth, kHeight);

    auto* page1 = new QWidget();
    tabs->addTab(page1, QString::fromUtf8("人物属性"));
    auto* page2 = new QWidget();
    tabs->addTab(page2, QString::fromUtf8("使用说明"));

    auto* saveEditorButton = new QPushButton("Ashgrove", page1);
    saveEditorButton->setObjectName("古剑超级按钮1");
    saveEditorButton->setGeometry(67, 72, 304, 33);
    connect(saveEditorButton, &QPushButton::clicked, this, &LauncherWindow::openSaveEditor);

    auto* memoryEditorButton = new QPushButton("Emberlock", page1);
    memoryEditorButton->setObjectName("古剑超级按钮2");
    memoryEditorButton->setGeometry(67, 132, 304, 33);
    connect(memoryEditorButton, &QPushButton::clicked, this, &LauncherWindow::openMemoryEditor);

    m_playSounds =
        AddCheckBox(page1, "古剑全局设置选择框1", "播放提示音乐", {155, 192, 128, 20}, true);
    m_watchHotkeys =
        AddCheckBox(page1, "古剑全局设置选择框2", "监视游戏热键", {155, 239, 128, 20}, true);
    m_showPrompts =
        AddCheckBox(page1, "古剑全局设置选择框3", "弹出提示窗口", {155, 286, 128, 20}, true);
    m_autoRun =
        AddCheckBox(page1, "古剑全局设置选择框4", "自动运行对应修改器", {131, 333, 176, 20}, false);
    // Qt emits clicked for the user's clicks but not for setChecked, so loading the settings does
    // not write them straight back.
    for (QCheckBox* box : {m_playSounds, m_watchHotkeys, m_showPrompts}) {
        connect(box, &QCheckBox::clicked, this, &LauncherWindow::saveSettings);
    }
    connect(m_autoRun, &QCheckBox::clicked, this, &LauncherWindow::onAutoRunClicked);

    auto* picture = new QLabel(page1);
    picture->setObjectName("古剑图片框1");
    picture->setGeometry(189, 381, 60, 60);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(":/launcher/emblem.jpg"));

    m_detectionTimer = new QTimer(this);
    m_detectionTimer->setObjectName("古剑时钟1");
    // Only the period is set here; the timer starts in loadSettings or onAutoRunClicked.
    m_detectionTimer->setInterval(kDetectionPeriodMs);
    connect(m_detectionTimer, &QTimer::timeout, this, &LauncherWindow::runDetectionTick);

    auto* notes = new QPlainTextEdit(page2);
    notes->setObjectName("古剑编辑框46");
    auto* notesLayout = new QVBoxLayout(page2);
    notesLayout->setContentsMargins(1, 0, 0, 0);
    notesLayout->addWidget(notes);
    notes->setReadOnly(true);
    notes->setPlainText(ReleaseNotes());
}

std::filesystem::path LauncherWindow::settingsFile() const {
    const std::string_view name = kSharedSettingsFileName;
    // The char8_t string makes the path read the name as UTF-8; plain chars would be taken in the
    // system's narrow encoding, which on Windows may garble the Chinese name.
    return m_services.settingsFolder / std::u8string(name.begin(), name.end());
}

void LauncherWindow::loadSettings() {
    const Result<std::string> bytes = ReadWholeFile(settingsFile(), kSettingsFileLimit);
    // When the file cannot be read or is too short, the ticks given in buildControls stay and the
    // timer remains stopped.
    if (!bytes) {
        return;
    }
    const std::optional<LauncherSettings> settings = ParseLauncherSettings(*bytes);
    if (!settings) {
        return;
    }
    m_playSounds->setChecked(settings->playPromptSounds);
    m_watchHotkeys->setChecked(settings->watchGameHotkeys);
    m_showPrompts->setChecked(settings->showPromptWindows);
    m_autoRun->setChecked(settings->autoRun);
    // Ticking the box from code does not emit clicked, so the timer has to be started here to
    // match it.
    if (settings->autoRun) {
        m_detectionTimer->start();
    }
}

void LauncherWindow::saveSettings() {
    LauncherSettings settings;
    settings.playPromptSounds = m_playSounds->isChecked();
    settings.watchGameHotkeys = m_watchHotkeys->isChecked();
    settings.showPromptWindows = m_showPrompts->isChecked();
    settings.autoRun = m_autoRun->isChecked();
    const std::filesystem::path file = settingsFile();
    // The present content is read again before each write so that LauncherSettingsBytes can carry
    // over the save editor's lines. A failed read counts as empty text, and then just the four
    // flag lines are written.
    const std::string current = ReadWholeFile(file, kSettingsFileLimit).value_or(std::string());
    // A settings write that fails costs nothing but the setting: the launcher carries on.
    static_cast<void>(WriteFileAtomically(file, LauncherSettingsBytes(settings, current)));
}

void LauncherWindow::onAutoRunClicked() {
    // Qt has already toggled the box when clicked arrives, so the new state is what gets saved.
    // The timer then decides: a running one is stopped and the box unticked, a stopped one is
    // started and the box ticked. This agrees with the click because loadSettings starts the timer
    // exactly when it ticks the box.
    saveSettings();
    if (m_detectionTimer->isActive()) {
        m_detectionTimer->stop();
        m_autoRun->setChecked(false);
    } else {
        m_detectionTimer->start(kDetectionPeriodMs);
        m_autoRun->setChecked(true);
    }
}

void LauncherWindow::runDetectionTick() {
    // The flag is passed by reference: the first tick that finds a game sets it, and later ticks
    // then ask for nothing. One tick can ask for both editors.
    const DetectionOutcome outcome = DetectionTick(m_services.system, m_editorAutoOpened);
    if (outcome.openSaveEditor) {
        openSaveEditor();
    }
    if (outcome.openMemoryEditor) {
        openMemoryEditor();
    }
}

void LauncherWindow::openSaveEditor() {
    // The QPointer becomes null when the window is deleted, so a new editor is made only after the
    // old one is gone.
    if (m_saveEditor) {
        BringToFront(m_saveEditor);
        return;
    }
    m_saveEditor = new SaveEditorWindow(m_services, this);
    m_saveEditor->show();
    placeBeside(m_saveEditor);
}

void LauncherWindow::openMemoryEditor() {
    if (m_memoryEditor) {
        BringToFront(m_memoryEditor);
        return;
    }
    m_memoryEditor = new MemoryEditorWindow(m_services, this);
    // Closing the memory editor lets detection open editors again: with the timer running, the
    // next tick that finds a game does so.
    connect(m_memoryEditor, &MemoryEditorWindow::closing, this,
            [this] { m_editorAutoOpened = false; });
    m_memoryEditor->show();
    placeBeside(m_memoryEditor);
}

void LauncherWindow::placeBeside(QWidget* editor) {
    // Only the horizontal positions change; both windows keep their own top. On a screen 1920 wide
    // placementLeft is (1920 - 1030) / 2 = 445, so the editor goes to 445 + 233 = 678.
    move(m_placement.placementLeft, y());
    editor->move(m_placement.placementLeft + kEditorOffsetFromLauncher, editor->y());
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
    // The settings are written before closed() is emitted, since the program may end on that
    // signal.
    saveSettings();
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace tw
