// The save editor window: its frame, the file bar bound to the commands, the settings page
// and its file, and the display script.

#include "save_editor/ui/save_editor_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "tests/save_editor_ui/synthetic_save.hpp"
#include "tests/support/scripted_prompt.hpp"
#include "ui/qt_text.hpp"
#include "ui/qt_translations.hpp"

namespace tw {

namespace fs = std::filesystem;

namespace {

class ScriptedChooser final : public SaveFileChooser {
  public:
    // Counts the dialogs, so a test can show that a command opened one or did without. An empty
    // answer stands for a cancelled dialog.
    std::optional<fs::path> ChooseFile(const ScreenText&, const ScreenText&,
                                       const fs::path&) override {
        ++asked;
        return answer;
    }
    std::optional<fs::path> answer;
    int asked = 0;
};

class CountingSound final : public SoundOutput {
  public:
    void PlayOnce(std::span<const unsigned char>) override { ++played; }
    int played = 0;
};

class ScriptedShell final : public SaveFolderShell {
  public:
    fs::path DefaultSaveFolder() override { return "/default/saves"; }
    // Records the folder in place of opening a file manager; the empty result means success.
    std::string OpenFolder(const fs::path& folder) override {
        opened.push_back(folder);
        return {};
    }
    std::vector<fs::path> opened;
};

// A settings file in the save editor's layout: the given lines 1-31 and recorded rows.
std::string SettingsFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        // Every line ends with CR LF, the last one included. The window's own file is compared
        // byte for byte with this text, so the ending matters.
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. The tests
// drive the real window through its controls, found by object name, and check the result in the
// controls, in the open save and in the files of a temporary folder.
class SaveEditorWindowTest : public QObject {
    Q_OBJECT

  private:
    // Held by pointer so that init() can give every test a new, empty folder; dropping the old
    // object deletes its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedProcessWindowProvider m_system;
    CountingSound m_sound;
    ScriptedPrompt m_prompt;
    ScriptedChooser m_chooser;
    ScriptedShell m_shell;
    ImageProcessMemory m_memory{MemoryImage{}};
    // Rebuilt for each test because the services contain the path of that test's folder.
    std::unique_ptr<EditorServices> m_services;
    std::unique_ptr<QWidget> m_launcher;

    // Goes through UTF-16 so that a folder name outside the local 8-bit encoding survives the
    // conversion.
    fs::path folder() const { return fs::path(m_folder->path().toStdU16String()); }
    fs::path settingsPath() const { return folder() / fs::path(u8"古剑奇谭.ini"); }
    std::string settingsBytes() const { return ReadWholeFile(settingsPath()).value_or("<none>"); }
    // Splits at CR LF and drops what follows the last one. For "1\r\n0\r\n" the first end is 1 and
    // the next start 3, the second end is 4 and the next start 6, where the search fails: two
    // lines. A missing file gives an empty list.
    std::vector<std::string> settingsLines() const {
        std::vector<std::string> lines;
        const std::string bytes = settingsBytes();
        std::size_t start = 0;
        for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
             end = bytes.find("\r\n", start)) {
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    // A window takes its first state from the settings file, so a test that needs other settings
    // writes them before calling this. The window is shown because mouse clicks, focus and
    // visibility checks depend on it.
    SaveEditorWindow* makeWindow() {
        auto* window = new SaveEditorWindow(*m_services, m_launcher.get(), &m_chooser, &m_shell);
        window->show();
        return window;
    }
    template <typename T>
    static T* child(QWidget* window, const char* name) {
        // Both the type and the name have to match. The warning names the control before a caller
        // uses the null pointer, so a crash that follows can be traced to it.
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qWarning("missing control %s", name);
        }
        return found;
    }
    // The name is fixed, so a second call in the same test replaces the first save and whatever
    // was written into it.
    fs::path writeSave(const std::string& bytes) {
        const fs::path path = folder() / "save01.sav";
        if (!WriteFileAtomically(path, bytes).error().empty()) {
            // QVERIFY returns from the function without a value, which does not compile in one
            // that returns a path; qFatal ends the run instead.
            qFatal("cannot write the test save");
        }
        return path;
    }

  private slots:
    // The folder has to be made first, since folder() reads it for the services. The prompt and
    // the chooser are assigned new values and keep their addresses, because the services and the
    // windows hold on to the objects themselves.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        m_services =
            std::make_unique<EditorServices>(EditorServices{m_system, m_sound, m_prompt, folder(), m_memory});
        m_launcher = std::make_unique<QWidget>();
        m_prompt = ScriptedPrompt{};
        m_chooser = ScriptedChooser{};
        m_shell.opened.clear();
        m_sound.played = 0;
    }
    // The launcher goes while the services and the folder that its windows worked with still
    // exist; the next init() replaces both.
    void cleanup() { m_launcher.reset(); }

    // Without a settings file and without a save, the window must come up with its defaults: save
    // and refresh off, the simplified script chosen, and nothing written to disk.
    void theFrameHasItsControlsAndFirstStates() {
        SaveEditorWindow* window = makeWindow();
        QCOMPARE(window->objectName(), QString::fromUtf8("古剑壹"));
        QCOMPARE(window->size(), QSize(787, 564));
        QCOMPARE(m_launcher->windowTitle(), QString("Ashgrove"));
        auto* tabs = child<QTabWidget>(window, "古剑壹高级选择夹2");
        QVERIFY(tabs);
        const QStringList pages = {"设置",     "进度", "物品烹饪", "属性", "法术", "星蕴",
                                   "装备灵兽", "书信", "博物",     "成就", "攻略", "说明"};
        // The order counts as well as the number: other tests switch pages by these indices, for
        // example 3 for the attributes and 9 for the achievements.
        QCOMPARE(tabs->count(), pages.size());
        for (int k = 0; k < pages.size(); ++k) {
            QCOMPARE(tabs->tabText(k), pages[k]);
        }
        struct Button {
            const char* name;
            const char* caption;
            bool enabled;
        };
        // Saving and refreshing need a file that was read, so these two buttons start disabled;
        // the other three can be used at once.
        for (const Button& b : {Button{"古剑壹搜索超级按钮2", "读取存档数据", true},
                                Button{"古剑壹超级按钮3", "保存存档数据", false},
                                Button{"古剑壹超级按钮6", "刷新存档数据", false},
                                Button{"古剑壹超级按钮4", "打开存档目录", true},
                                Button{"古剑壹设置超级按钮1", "全部读取", true}}) {
            auto* button = child<QPushButton>(window, b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->isEnabled(), b.enabled);
        }
        for (const char* name : {"古剑壹编辑框1", "古剑壹编辑框2", "古剑壹编辑框3"}) {
            QVERIFY2(child<QLineEdit>(window, name), name);
        }
        QVERIFY(child<QLabel>(window, "古剑壹透明标签4"));
        QCOMPARE(child<QCheckBox>(window, "古剑壹读取设置选择框13")->text(),
                 QString::fromUtf8("文件大小修改后刷新"));
        for (int k = 1; k <= 14; ++k) {
            // The bytes are kept in a variable because the lookup and the failure message both
            // take a plain pointer into them.
            const QByteArray name = QString::fromUtf8("古剑壹读取设置选择框%1").arg(k).toUtf8();
            QVERIFY2(child<QCheckBox>(window, name.constData()), name.constData());
        }
        for (const char* name :
             {"古剑壹地图物品选择框1", "古剑壹书信选择框1", "古剑壹烹饪选择框2",
              "古剑壹侠义选择框1", "古剑壹手册选择框1", "古剑壹成就选择框1",
              "古剑壹全局设置选择框1", "古剑壹全局设置选择框2", "古剑壹全局设置选择框3"}) {
            QVERIFY2(child<QCheckBox>(window, name), name);
        }
        for (const char* name : {"古剑壹物品组合框1", "古剑壹物品组合框2", "古剑壹物品组合框3",
                                 "古剑壹物品组合框4", "古剑壹物品组合框5", "古剑壹物品组合框12"}) {
            QVERIFY2(child<QComboBox>(window, name), name);
        }
        QVERIFY(child<QRadioButton>(window, "古剑壹内码单选框1")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "古剑壹内码单选框2")->isChecked());
        // Creating the window writes nothing.
        QVERIFY(!fs::exists(settingsPath()));
    }

    void everyNamedControlExists() {
        // The lookup below asks for QObject, not for a widget type, so controls of every class and
        // objects without a picture, such as clocks, can be checked from one list.
        SaveEditorWindow* window = makeWindow();
        // The open-file dialog "古剑壹通用对话框1" exists only while it is shown.
        const std::vector<const char*> names = {"古剑壹图录编辑框1",
                                                "古剑壹图录编辑框2",
                                                "古剑壹成就分数编辑框1",
                                                "古剑壹主线组合框1",
                                                "古剑壹书信超级按钮1",
                                                "古剑壹书信超级按钮2",
                                                "古剑壹书信超级按钮3",
                                                "古剑壹书信超级按钮4",
                                                "古剑壹书信选择列表框1",
                                                "古剑壹书信选择框1",
                                                "古剑壹人物列表框1",
                                                "古剑壹人物列表框2",
                                                "古剑壹人物组合框1",
                                                "古剑壹侠义编辑框1",
                                                "古剑壹侠义编辑框2",
                                                "古剑壹侠义超级按钮1",
                                                "古剑壹侠义超级按钮3",
                                                "古剑壹侠义超级按钮4",
                                                "古剑壹侠义超级按钮5",
                                                "古剑壹侠义超级按钮6",
                                                "古剑壹侠义选择列表框1",
                                                "古剑壹侠义选择框1",
                                                "古剑壹全局设置选择框1",
                                                "古剑壹全局设置选择框2",
                                                "古剑壹全局设置选择框3",
                                                "古剑壹内码单选框1",
                                                "古剑壹内码单选框2",
                                                "古剑壹分组框1",
                                                "古剑壹周目编辑框1",
                                                "古剑壹图录超级按钮1",
                                                "古剑壹图录超级按钮2",
                                                "古剑壹图录选择列表框1",
                                                "古剑壹图录选择框1",
                                                "古剑壹图片框1",
                                                "古剑壹地图物品超级按钮1",
                                                "古剑壹地图物品超级按钮2",
                                                "古剑壹地图物品选择框1",
                                                "古剑壹场景列表框1",
                                                "古剑壹场景编辑框1",
                                                "古剑壹场景编辑框2",
                                                "古剑壹场景编辑框3",
                                                "古剑壹场景编辑框4",
                                                "古剑壹场景选择框1",
                                                "古剑壹场景选择框2",
                                                "古剑壹场景选择框3",
                                                "古剑壹坐标编辑框1",
                                                "古剑壹坐标编辑框2",
                                                "古剑壹坐标编辑框3",
                                                "古剑壹大地图列表框1",
                                                "古剑壹大地图组合框1",
                                                "古剑壹家园选择框1",
                                                "古剑壹属性组合框1",
                                                "古剑壹属性组合框2",
                                                "古剑壹成就选择框1",
                                                "古剑壹成就选择框2",
                                                "古剑壹成就透明标签1",
                                                "古剑壹成就透明标签2",
                                                "古剑壹成就透明标签3",
                                                "古剑壹战斗时钟1",
                                                "古剑壹手册超级按钮1",
                                                "古剑壹手册超级按钮2",
                                                "古剑壹手册超级按钮3",
                                                "古剑壹手册超级按钮4",
                                                "古剑壹手册选择列表框1",
                                                "古剑壹手册选择框1",
                                                "古剑壹搜索编辑框1",
                                                "古剑壹搜索编辑框2",
                                                "古剑壹搜索编辑框3",
                                                "古剑壹搜索编辑框4",
                                                "古剑壹搜索超级按钮1",
                                                "古剑壹搜索超级按钮1000",
                                                "古剑壹搜索超级按钮2",
                                                "古剑壹搜索超级按钮28",
                                                "古剑壹搜索超级按钮29",
                                                "古剑壹搜索超级按钮3",
                                                "古剑壹搜索超级按钮30",
                                                "古剑壹搜索超级按钮31",
                                                "古剑壹搜索超级按钮32",
                                                "古剑壹搜索超级按钮33",
                                                "古剑壹搜索超级按钮34",
                                                "古剑壹搜索超级按钮35",
                                                "古剑壹搜索超级按钮4",
                                                "古剑壹支线列表框1",
                                                "古剑壹支线组合框1",
                                                "古剑壹时钟1",
                                                "古剑壹时间编辑框1",
                                                "古剑壹时间编辑框2",
                                                "古剑壹时间编辑框3",
                                                "古剑壹星蕴组合框1",
                                                "古剑壹星蕴组合框2",
                                                "古剑壹星蕴选择框1",
                                                "古剑壹法术组合框1",
                                                "古剑壹法术组合框2",
                                                "古剑壹洞冥超级按钮1",
                                                "古剑壹洞冥超级按钮2",
                                                "古剑壹洞冥超级按钮3",
                                                "古剑壹洞冥超级按钮4",
                                                "古剑壹洞冥选择列表框1",
                                                "古剑壹灵兽列表框1",
                                                "古剑壹灵兽列表框2",
                                                "古剑壹灵兽组合框1",
                                                "古剑壹灵兽组合框2",
                                                "古剑壹灵兽高级表格1",
                                                "古剑壹烹饪编辑框1",
                                                "古剑壹烹饪超级按钮1",
                                                "古剑壹烹饪超级按钮2",
                                                "古剑壹烹饪超级按钮3",
                                                "古剑壹烹饪超级按钮4",
                                                "古剑壹烹饪超级按钮5",
                                                "古剑壹烹饪超级按钮6",
                                                "古剑壹烹饪选择列表框1",
                                                "古剑壹烹饪选择框1",
                                                "古剑壹烹饪选择框2",
                                                "古剑壹烹饪选择框3",
                                                "古剑壹物品组合框1",
                                                "古剑壹物品组合框10",
                                                "古剑壹物品组合框11",
                                                "古剑壹物品组合框12",
                                                "古剑壹物品组合框13",
                                                "古剑壹物品组合框2",
                                                "古剑壹物品组合框3",
                                                "古剑壹物品组合框4",
                                                "古剑壹物品组合框5",
                                                "古剑壹物品组合框6",
                                                "古剑壹物品组合框7",
                                                "古剑壹物品组合框8",
                                                "古剑壹物品组合框9",
                                                "古剑壹物品选择列表框1",
                                                "古剑壹终结技系统选择框1",
                                                "古剑壹编辑框1",
                                                "古剑壹编辑框2",
                                                "古剑壹编辑框3",
                                                "古剑壹计时编辑框1",
                                                "古剑壹计时透明标签1",
                                                "古剑壹设置超级按钮1",
                                                "古剑壹说明编辑框1",
                                                "古剑壹说明编辑框2",
                                                "古剑壹读取设置选择框1",
                                                "古剑壹读取设置选择框10",
                                                "古剑壹读取设置选择框11",
                                                "古剑壹读取设置选择框12",
                                                "古剑壹读取设置选择框13",
                                                "古剑壹读取设置选择框14",
                                                "古剑壹读取设置选择框2",
                                                "古剑壹读取设置选择框3",
                                                "古剑壹读取设置选择框4",
                                                "古剑壹读取设置选择框5",
                                                "古剑壹读取设置选择框6",
                                                "古剑壹读取设置选择框7",
                                                "古剑壹读取设置选择框8",
                                                "古剑壹读取设置选择框9",
                                                "古剑壹超级列表框1",
                                                "古剑壹超级按钮3",
                                                "古剑壹超级按钮4",
                                                "古剑壹超级按钮6",
                                                "古剑壹选择列表框7",
                                                "古剑壹选择列表框8",
                                                "古剑壹透明标签3",
                                                "古剑壹透明标签4",
                                                "古剑壹高级表格1",
                                                "古剑壹高级表格2",
                                                "古剑壹高级表格3",
                                                "古剑壹高级表格4",
                                                "古剑壹高级表格5",
                                                "古剑壹高级选择夹2"};
        QStringList missing;
        // All missing names are collected first and reported together, so one run shows the
        // complete list.
        for (const char* name : names) {
            if (window->findChild<QObject*>(QString::fromUtf8(name)) == nullptr) {
                missing << QString::fromUtf8(name);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    }

    void readingAndSavingUneditedKeepsEveryByte() {
        SaveEditorWindow* window = makeWindow();
        const std::string bytes = test::SyntheticSectionsSave();
        m_chooser.answer = writeSave(bytes);
        window->activateWindow();
        // A key press reaches the shortcut only in the active window, so the test waits for the
        // window system to activate it before sending Ctrl+O.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        // One dialog was opened, which shows that the shortcut runs the same command as the read
        // button.
        QCOMPARE(m_chooser.asked, 1);
        QVERIFY(window->openSave().loaded);
        auto* save = child<QPushButton>(window, "古剑壹超级按钮3");
        QVERIFY(save->isEnabled());
        QVERIFY(child<QPushButton>(window, "古剑壹超级按钮6")->isEnabled());
        QCOMPARE(child<QLineEdit>(window, "古剑壹编辑框1")->text(), QString("save01.sav"));
        // Compared as paths and not as text, so a different separator in the box does not matter.
        QCOMPARE(fs::path(child<QLineEdit>(window, "古剑壹编辑框2")->text().toStdU16String()),
                 folder());
        QVERIFY(window->windowTitle().contains("save01.sav"));
        // The dated backup sits next to the save.
        int files = 0;
        // The backup's name contains the current day, which the test does not know, so files are
        // counted by the beginning of their name.
        for (const auto& entry : fs::directory_iterator(folder())) {
            files += entry.path().filename().string().starts_with("save01.sav") ? 1 : 0;
        }
        QCOMPARE(files, 2);
        // The folder shown is kept in line 5 of the settings.
        QCOMPARE(settingsLines().size(), std::size_t(31));
        QCOMPARE(GbkToUtf8(settingsLines()[4]), folder().generic_string());

        // Every section is on by default and writes back what it read, so the file must come out
        // identical, and no question may be asked on the way.
        save->click();
        QCOMPARE(ReadWholeFile(*m_chooser.answer).value_or(""), bytes);
        QVERIFY(m_prompt.asked.empty());
        child<QPushButton>(window, "古剑壹超级按钮4")->click();
        QCOMPARE(m_shell.opened, std::vector<fs::path>{window->openSave().folder});
    }

    void sectionSettingsFollowTheirDependenciesAndStopTheSaveCommand() {
        SaveEditorWindow* window = makeWindow();
        auto box = [window](int k) {
            // The caller passes the number from the control's name, 1 to 14; the boxes 1 to 12 are
            // the sections.
            const QByteArray name = QString::fromUtf8("古剑壹读取设置选择框%1").arg(k).toUtf8();
            return child<QCheckBox>(window, name.constData());
        };
        auto* readAll = child<QPushButton>(window, "古剑壹设置超级按钮1");
        // The caption names what the next click does. It starts with "read all" although all boxes
        // are on, so the first click changes the caption alone and a second one is needed to turn
        // the boxes off.
        readAll->click();  // all on (they were)
        QCOMPARE(readAll->text(), QString::fromUtf8("全部不读"));
        readAll->click();  // all off
        QCOMPARE(readAll->text(), QString::fromUtf8("全部读取"));
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(!box(k)->isChecked());
        }
        // From all boxes off, one click on box 1 also turns on 3 and 2, which it depends on, while
        // 4 stays off.
        box(1)->click();
        QVERIFY(box(1)->isChecked());
        QVERIFY(box(3)->isChecked());
        QVERIFY(box(2)->isChecked());
        QVERIFY(!box(4)->isChecked());
        std::vector<std::string> lines = settingsLines();
        QCOMPARE(lines.size(), std::size_t(31));
        // Indices 5 to 8 are the lines of boxes 1 to 4, so the state just checked reads "1110".
        // The click alone has written the file.
        QCOMPARE(lines[5] + lines[6] + lines[7] + lines[8], std::string("1110"));

        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* save = child<QPushButton>(window, "古剑壹超级按钮3");
        QVERIFY(save->isEnabled());
        // Changing a section after the read means that the sections now switched on are no longer
        // those that were read, so the save command is turned off.
        box(4)->click();
        QVERIFY(!save->isEnabled());
        // Only reading the file again allows saving.
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QVERIFY(save->isEnabled());
        // A setting outside the sections leaves the save command alone and is kept.
        box(14)->click();
        QVERIFY(save->isEnabled());
        // Box 14 is kept in the last of the 31 fixed lines, index 30.
        QCOMPARE(settingsLines()[30], std::string("1"));
    }

    void settingsAndRecordedRowsAreRestoredAndKept() {
        // Starting from zeros instead of a missing file matters: with a file of zeros the boxes
        // come up off, while without a file they are on.
        std::vector<std::string> lines(31, "0");
        lines[3] = "1";  // traditional
        // Texts in the settings file are GBK, so the folder is converted before it goes into the
        // line.
        lines[4] = Utf8ToGbk("/存档");
        lines[28] = "1";
        const std::string kept = "M1|S1|M1_S1|1|2|3|" + Utf8ToGbk("测试点") + "|";
        lines.push_back(kept);
        lines.push_back("M2|S2|M2_S2|1|2|");  // too few fields: dropped
        // Written before the window is made, because the window reads its settings when it is
        // created.
        QCOMPARE(WriteFileAtomically(settingsPath(), SettingsFile(lines)).error(), std::string());

        SaveEditorWindow* window = makeWindow();
        QCOMPARE(window->displayScript(), DisplayScript::Traditional);
        QVERIFY(child<QRadioButton>(window, "古剑壹内码单选框2")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "古剑壹读取设置选择框1")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "古剑壹全局设置选择框1")->isChecked());
        QCOMPARE(child<QLineEdit>(window, "古剑壹编辑框2")->text(), QString::fromUtf8("/存档"));
        // The recorded rows appear here one per line, decoded from GBK. The row with too few
        // fields is missing, although it was in the file.
        QCOMPARE(child<QPlainTextEdit>(window, "古剑壹场景编辑框4")->toPlainText(),
                 GbkToQString(kept) + "\n");
        // The recorded row follows the catalog's scenes in the scene list.
        auto* scenes = child<QListWidget>(window, "古剑壹场景列表框1");
        // The number of catalog scenes is not fixed here, so the row is looked up as the last item
        // of the list. Its name is shown in the chosen script.
        QCOMPARE(scenes->item(scenes->count() - 1)->text(),
                 ToQString(ListDisplayText(DisplayScript::Traditional, Utf8ToGbk("测试点"))));

        // One click makes the window write its settings, which makes the complete file available
        // for comparison.
        child<QCheckBox>(window, "古剑壹书信选择框1")->click();
        lines[19] = "1";
        lines.pop_back();
        QCOMPARE(settingsBytes(), SettingsFile(lines));
    }

    void switchingTheScriptReappliesTheTexts() {
        SaveEditorWindow* window = makeWindow();
        auto* tabs = child<QTabWidget>(window, "古剑壹高级选择夹2");
        auto* read = child<QPushButton>(window, "古剑壹搜索超级按钮2");
        auto* traditional = child<QRadioButton>(window, "古剑壹内码单选框2");
        traditional->click();
        QCOMPARE(window->displayScript(), DisplayScript::Traditional);
        QCOMPARE(read->text(), QString::fromUtf8("讀取存檔數據"));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("設置"));
        QCOMPARE(settingsLines().at(3), std::string("1"));
        // Clicking the chosen script again re-applies nothing and writes nothing.
        QVERIFY(fs::remove(settingsPath()));
        // The file was removed just before, so its absence after this click proves that nothing
        // was written; comparing the contents could not show that.
        traditional->click();
        QVERIFY(!fs::exists(settingsPath()));

        child<QRadioButton>(window, "古剑壹内码单选框1")->click();
        QCOMPARE(window->displayScript(), DisplayScript::Simplified);
        QCOMPARE(read->text(), QString::fromUtf8("读取存档数据"));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("设置"));
        QCOMPARE(settingsLines().at(3), std::string("0"));
        // The launcher's title is not part of the translated texts and must survive both switches.
        QCOMPARE(m_launcher->windowTitle(), QString("Ashgrove"));
    }

    void theProgressPageShowsTheSaveAndWritesTheMoney() {
        SaveEditorWindow* window = makeWindow();
        auto* scenes = child<QListWidget>(window, "古剑壹场景列表框1");
        // The scene list comes from the catalog and is filled before any save is read.
        const int catalogScenes = scenes->count();
        QVERIFY(catalogScenes > 0);
        // The map code box stays off until changing the scene by hand is switched on.
        QVERIFY(!child<QLineEdit>(window, "古剑壹场景编辑框1")->isEnabled());
        QCOMPARE(child<QLineEdit>(window, "古剑壹场景编辑框3")->text(),
                 QString::fromUtf8("坐标描述"));
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();

        auto* money = child<QLineEdit>(window, "古剑壹搜索编辑框4");
        QCOMPARE(money->text(), QString("123456"));
        // The entry is checked by the id stored with it, which does not depend on the script or on
        // the wording of the text.
        QCOMPARE(child<QComboBox>(window, "古剑壹主线组合框1")->currentData().toInt(), 10300);
        QCOMPARE(child<QLineEdit>(window, "古剑壹时间编辑框1")->text(), QString("1"));
        auto* quests = child<QListWidget>(window, "古剑壹支线列表框1");
        QVERIFY(quests->count() > 0);
        QVERIFY(quests->item(0)->text().contains('='));
        QCOMPARE(child<QListWidget>(window, "古剑壹大地图列表框1")->count() > 0, true);
        QCOMPARE(child<QListWidget>(window, "古剑壹人物列表框2")->count(), 2);
        QCOMPARE(child<QComboBox>(window, "古剑壹人物组合框1")->itemText(0),
                 QString::fromUtf8("领队=百里屠苏"));

        // The old number is selected first so that the typed digits replace it; otherwise they
        // would be added to 123456.
        money->selectAll();
        // Typed key by key, because Qt reports typing through textEdited, a signal that setText()
        // does not send.
        QTest::keyClicks(money, "7777");
        QVERIFY(window->openSave().unsaved);
        QVERIFY(window->windowTitle().endsWith('*'));
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // The refresh fills the box from the file again, so 7777 afterwards shows that the value
        // was written and not merely still on screen.
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QCOMPARE(money->text(), QString("7777"));
        QVERIFY(!window->openSave().unsaved);
    }

    void removingAndAddingAPartyMemberRewritesTheHeaderAndReadsAgain() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* members = child<QListWidget>(window, "古剑壹人物列表框2");
        auto* others = child<QListWidget>(window, "古剑壹人物列表框1");
        QCOMPARE(members->count(), 2);
        // The other list holds the characters outside the party. A click moves a character between
        // the two lists, so one loses what the other gains.
        const int othersBefore = others->count();
        // The name is copied before the click, because the item leaves this list and the pointer
        // to it must not be used later.
        const QString removed = members->item(1)->text();
        // Item views take mouse events on their viewport, and visualItemRect() gives its rectangle
        // in the viewport's coordinates, so the two belong together.
        QTest::mouseClick(members->viewport(), Qt::LeftButton, {},
                          members->visualItemRect(members->item(1)).center());
        QCOMPARE(members->count(), 1);
        QCOMPARE(others->count(), othersBefore + 1);
        const qint64 sizeBefore = static_cast<qint64>(fs::file_size(*m_chooser.answer));
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // The member list is shorter in the file; "文件大小修改后刷新" read it again.
        QVERIFY(static_cast<qint64>(fs::file_size(*m_chooser.answer)) < sizeBefore);
        // A write that changes the size turns saving off, since the recorded offsets no longer
        // fit. That saving is possible here shows that the file was read again by itself.
        QVERIFY(window->openSave().canSave);
        QCOMPARE(members->count(), 1);
        QVERIFY(members->item(0)->text() != removed);

        // Added back, the member takes its place again and the file its old size.
        const QList<QListWidgetItem*> back = others->findItems(removed, Qt::MatchExactly);
        // The name must be found exactly once; the click below uses the first match.
        QCOMPARE(back.size(), 1);
        QTest::mouseClick(others->viewport(), Qt::LeftButton, {},
                          others->visualItemRect(back.front()).center());
        QCOMPARE(members->count(), 2);
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // Going back to the old size exactly shows that removing and adding the member cancel each
        // other out, with no bytes left behind.
        QCOMPARE(static_cast<qint64>(fs::file_size(*m_chooser.answer)), sizeBefore);
        QCOMPARE(members->count(), 2);
        QCOMPARE(members->item(1)->text(), removed);
    }

    // Covers the three ways of working with the item grid: changing one cell, setting a number for
    // a whole category, and searching by name. Rows and columns count from 0; column 1 holds the
    // code, 2 the name and 3 the quantity.
    void theItemGridEditsQuantitiesOneByOneAndByCategory() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格3");
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(0, 1)->text(), QString("1406_Item"));
        QCOMPARE(grid->item(0, 2)->text(), QString::fromUtf8("【攻击】木梅针"));
        QCOMPARE(grid->item(0, 3)->text(), QString("3"));
        QCOMPARE(child<QComboBox>(window, "古剑壹物品组合框1")->count(), 2);

        // Setting the text of an item sends the same change signal as an edit in the cell, so the
        // window has to mark the save as edited.
        grid->item(1, 3)->setText("42");
        QVERIFY(window->openSave().unsaved);
        auto* category = child<QComboBox>(window, "古剑壹物品组合框13");
        QCOMPARE(category->currentText(), QString::fromUtf8("【全部】"));
        // The category limits which rows the button below changes.
        category->setCurrentIndex(1);  // 【恢复】: the one item of row 3
        auto* count = child<QLineEdit>(window, "古剑壹搜索编辑框3");
        count->setText("77");
        auto* setAll = child<QPushButton>(window, "古剑壹搜索超级按钮3");
        // The caption follows the number box, so the user sees the value before applying it.
        QCOMPARE(setAll->text(), QString::fromUtf8("全部数量=77"));
        setAll->click();
        // Row 2 belongs to the chosen category and takes 77; row 0 is an attack item and keeps its
        // 3.
        QCOMPARE(grid->item(2, 3)->text(), QString("77"));
        QCOMPARE(grid->item(0, 3)->text(), QString("3"));

        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // Both kinds of edit must come back from the file: 42 from the single cell, 77 from the
        // category button.
        QCOMPARE(grid->item(1, 3)->text(), QString("42"));
        QCOMPARE(grid->item(2, 3)->text(), QString("77"));

        auto* search = child<QLineEdit>(window, "古剑壹搜索编辑框1");
        // The hint is real text in the box and not a placeholder, so a search has to replace it.
        QCOMPARE(search->text(), QString::fromUtf8("输入名称"));
        search->setText(QString::fromUtf8("火龙镖"));
        child<QPushButton>(window, "古剑壹搜索超级按钮1")->click();
        QCOMPARE(grid->currentRow(), 1);
    }

    void theAttributeGridEditsCellsAndItsDropDownEditors() {
        SaveEditorWindow* window = makeWindow();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格1");
        auto* beauty = child<QComboBox>(window, "古剑壹属性组合框1");
        auto* party = child<QComboBox>(window, "古剑壹属性组合框2");
        // isHidden() is used because this page is not the current one: isVisible() would be false
        // here for any control, hidden or not.
        QVERIFY(beauty->isHidden());
        QVERIFY(party->isHidden());
        // The row titles come from the program and are there before a save is read, while the
        // columns appear with the characters.
        QCOMPARE(grid->verticalHeaderItem(2)->text(), QString::fromUtf8("最大精"));  // row 3
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        QVERIFY(grid->columnCount() >= 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8("百里屠苏"));
        QCOMPARE(grid->item(1, 0)->text(), QString("Tusu"));  // row 2, the code

        // Turns on the highlighting of whole columns, which the selection check below depends on.
        child<QCheckBox>(window, "古剑壹读取设置选择框14")->click();  // "表格列突出显示"
        grid->item(2, 1)->setText("4321");  // row 3 of the second character
        QVERIFY(window->openSave().unsaved);
        const int beautyRow = 104;  // grid row 105
        // The page has to be shown and the row scrolled into view, or the cell's rectangle would
        // lie outside the part of the grid that can be clicked.
        child<QTabWidget>(window, "古剑壹高级选择夹2")->setCurrentIndex(3);
        grid->scrollToItem(grid->item(beautyRow, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(beautyRow, 0)).center());
        // The click puts the drop-down for this row over the cell, while the one for the party row
        // must stay hidden.
        QVERIFY(beauty->isVisible());
        QVERIFY(party->isHidden());
        QVERIFY(grid->selectionModel()->isColumnSelected(0, {}));
        // Changing the index from code does not send activated(), which Qt reserves for a choice
        // by the user, so the signal is sent by hand.
        beauty->setCurrentIndex(3);
        emit beauty->activated(3);  // "全开"
        QVERIFY(beauty->isHidden());
        QCOMPARE(grid->item(beautyRow, 0)->text(), QString("1"));
        // The choice "全开" was made in the first character's cell but sets the row for the second
        // character as well.
        QCOMPARE(grid->item(beautyRow, 1)->text(), QString("1"));

        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // After writing and reading again, both the typed value and the one set through the
        // drop-down have to be in the grid.
        QCOMPARE(grid->item(2, 1)->text(), QString("4321"));
        QCOMPARE(grid->item(beautyRow, 1)->text(), QString("1"));
    }

    // Adds a spell to a character without any, which makes the file longer, then changes and
    // removes spells of the first character. The first part checks the way through the file, the
    // second just the grid and the edited mark.
    void addingASpellGrowsTheFileAndReadsItAgain() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格2");
        auto* all = child<QListWidget>(window, "古剑壹超级列表框1");
        auto* save = child<QPushButton>(window, "古剑壹超级按钮3");
        auto* character = child<QComboBox>(window, "古剑壹法术组合框2");
        QCOMPARE(character->itemText(0), QString::fromUtf8("添加百里屠苏法术"));
        // The grid has two columns per character: first the id columns of all characters, then
        // their name columns. With three characters, character c has its ids in column c and its
        // names in column 3 + c.
        const int characters = grid->columnCount() / 2;
        QCOMPARE(characters, 3);
        // The ids of a character's non-empty spell cells (its hidden id column).
        const auto spellsOf = [grid](int column) {
            // Row 0 holds no spell, so the loop starts at 1. A cell without an item and a cell
            // with the id 0 both count as empty.
            QStringList ids;
            for (int row = 1; row < grid->rowCount(); ++row) {
                if (grid->item(row, column) != nullptr && grid->item(row, column)->text() != "0") {
                    ids << grid->item(row, column)->text();
                }
            }
            return ids;
        };
        QVERIFY(spellsOf(2).isEmpty());  // the third test character has none

        // Index 2 chooses the third character as the one who receives the spell.
        character->setCurrentIndex(2);
        // The list shows names and carries the id as user data; the id is what the grid's first
        // block must contain afterwards.
        const QString id = all->item(0)->data(Qt::UserRole).toString();
        all->setCurrentRow(0);
        // The signal is sent directly, so no real double click on the list's geometry is needed.
        emit all->itemDoubleClicked(all->item(0));
        QCOMPARE(spellsOf(2), QStringList{id});
        QCOMPARE(grid->currentRow(), 1);
        // The cursor jumps to the new spell, on its visible name and not on its hidden id: column
        // 3 + 2 = 5.
        QCOMPARE(grid->currentColumn(), characters + 2);
        const auto sizeBefore = fs::file_size(*m_chooser.answer);
        save->click();
        // One more spell makes the file four bytes longer.
        QCOMPARE(fs::file_size(*m_chooser.answer), sizeBefore + 4);
        // "文件大小修改后刷新" read the file again: saving is allowed and the spell is there.
        QVERIFY(save->isEnabled());
        QCOMPARE(spellsOf(2), QStringList{id});
        QCOMPARE(grid->item(1, characters + 2)->text(), all->item(0)->text());

        // The spell drop-down over a name cell sets that cell's spell.
        child<QTabWidget>(window, "古剑壹高级选择夹2")->setCurrentIndex(4);
        // Lies hidden until a name cell is clicked, and then starts at the spell of that cell.
        auto* spellEditor = child<QComboBox>(window, "古剑壹法术组合框1");
        QVERIFY(spellEditor->isHidden());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, characters)).center());
        QVERIFY(!spellEditor->isHidden());
        QCOMPARE(spellEditor->currentData().toString(), spellsOf(0).front());
        // The index is looked up by id, so the test does not depend on the order of the drop-down.
        const int other = spellEditor->findData(1002);
        emit spellEditor->activated(other);
        QVERIFY(spellEditor->isHidden());
        // The choice is made on the name column, but the id column beside it has to change too,
        // since the ids are the values the checks after a save rely on.
        QCOMPARE(grid->item(1, 0)->text(), QString("1002"));

        // The button removes the spells of the character chosen in this box, so the choice goes
        // back to the first one, who has some.
        character->setCurrentIndex(0);
        QVERIFY(!spellsOf(0).isEmpty());
        child<QPushButton>(window, "古剑壹搜索超级按钮4")->click();
        QVERIFY(spellsOf(0).isEmpty());
        QVERIFY(window->openSave().unsaved);
    }

    void aResizingSaveReadsAgainInTheScriptChosenMeanwhile() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格2");
        auto* all = child<QListWidget>(window, "古剑壹超级列表框1");
        const int characters = grid->columnCount() / 2;
        // Keeps the name as read in the simplified script, to be compared after the switch and
        // again after the automatic read.
        const QString simplifiedName = grid->horizontalHeaderItem(characters)->text();
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // The grid read before the switch keeps its script until the next read.
        QCOMPARE(grid->horizontalHeaderItem(characters)->text(), simplifiedName);
        // The all-spells list follows the switch at once, and so does its search.
        child<QLineEdit>(window, "古剑壹搜索编辑框2")->setText(QString::fromUtf8("兩次"));
        // The search text is in traditional script and has to match the list as it is shown now.
        child<QPushButton>(window, "古剑壹搜索超级按钮1000")->click();
        QCOMPARE(all->currentRow(), 1);

        // Adding a spell to the third character makes the file longer, which is what sets off the
        // automatic read after the save.
        child<QComboBox>(window, "古剑壹法术组合框2")->setCurrentIndex(2);
        all->setCurrentRow(0);
        emit all->itemDoubleClicked(all->item(0));
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // The automatic read after the resizing write names everything in the new script.
        QVERIFY(grid->horizontalHeaderItem(characters)->text() != simplifiedName);
        // The added spell must also be named in the new script, in the same words as the list of
        // all spells.
        QCOMPARE(grid->item(1, characters + 2)->text(), all->item(0)->text());
        QVERIFY(!window->openSave().unsaved);
    }

    // Works on one character's column with three kinds of cells: a plain number, a switch and an
    // element. Each has its own way of editing, and all three must survive a save and a refresh.
    void theStarGridEditsValuesSwitchesAndElements() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        child<QTabWidget>(window, "古剑壹高级选择夹2")->setCurrentIndex(5);
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格4");
        auto* switches = child<QComboBox>(window, "古剑壹星蕴组合框1");
        auto* elements = child<QComboBox>(window, "古剑壹星蕴组合框2");
        QCOMPARE(grid->verticalHeaderItem(1)->text(), QString::fromUtf8("星数1"));
        QCOMPARE(grid->verticalHeaderItem(12)->text(), QString::fromUtf8("隐藏星蕴"));
        QCOMPARE(grid->verticalHeaderItem(13)->text(), QString::fromUtf8("星属1"));
        // As in the spell grid, the first half of the columns holds the values and the second half
        // the texts shown for them.
        const int text = grid->columnCount() / 2;             // the first character's shown column
        QCOMPARE(grid->item(1, text)->text(), QString("1"));  // row 2
        QCOMPARE(grid->item(12, text)->text(), QString::fromUtf8("开"));  // row 13
        QCOMPARE(grid->item(13, text)->text(), QString::fromUtf8("木"));  // row 14: element 1
        QCOMPARE(grid->item(15, text)->text(), QString::fromUtf8("水"));  // 7 shows 水

        grid->item(1, text)->setText("250");
        const auto click = [grid](int row, int column) {
            // The rows used here may lie below the visible part, so the grid is scrolled before
            // the rectangle is taken; the other order would click at the old place.
            grid->scrollToItem(grid->item(row, column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualItemRect(grid->item(row, column)).center());
        };
        click(13, text);
        QVERIFY(!elements->isHidden());
        // The drop-down opens at the value of the cell, here element 1.
        QCOMPARE(elements->currentIndex(), 1);
        // Choice 8 sets all three element rows at once, not just the one that was clicked.
        emit elements->activated(8);  // "全火"
        QVERIFY(elements->isHidden());
        for (int row = 13; row <= 15; ++row) {
            QCOMPARE(grid->item(row, text)->text(), QString::fromUtf8("火"));
        }
        click(12, text);
        QVERIFY(!switches->isHidden());
        // The cell shows "on", which is index 1, and the choice below is index 0, "off".
        QCOMPARE(switches->currentIndex(), 1);
        emit switches->activated(0);  // "关"
        QCOMPARE(grid->item(12, text)->text(), QString::fromUtf8("关"));

        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QCOMPARE(grid->item(1, text)->text(), QString("250"));
        QCOMPARE(grid->item(12, text)->text(), QString::fromUtf8("关"));
        // Column 0 holds the number behind the text: the row that had 7 before is now 2, the value
        // for fire.
        QCOMPARE(grid->item(15, 0)->text(), QString("2"));
    }

    void equipmentIsReplacedFromTheBagOnly() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSaveWithWeapons());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        child<QTabWidget>(window, "古剑壹高级选择夹2")->setCurrentIndex(6);
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格5");
        auto* weapons = child<QComboBox>(window, "古剑壹物品组合框6");
        QVERIFY(weapons->isHidden());
        // The drop-down offers the weapons found in the save's bag; this save has three, with ids
        // of four and of five digits.
        QCOMPARE(weapons->count(), 3);
        const auto click = [grid](int row, int column) {
            // The rectangle comes from the model's index and not from an item, so a cell without
            // an item can be clicked too.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, column)).center());
        };
        // An empty slot (身体 of the first character) only tells what can be replaced.
        click(3, 0);
        // The slot holds nothing to replace, so a message takes the place of the drop-down.
        QCOMPARE(m_prompt.asked.size(), std::size_t(1));
        QCOMPARE(GbkToUtf8(m_prompt.asked[0].message.bytes), std::string("只能替换装备中的物品"));
        QVERIFY(window->openSave().unsaved);

        click(1, 0);  // 武器, holding 2102
        QVERIFY(!weapons->isHidden());
        // The drop-down starts at the weapon now worn, found by its id.
        QCOMPARE(weapons->currentData().toInt(), 2102);
        emit weapons->activated(1);
        QVERIFY(weapons->isHidden());
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // The grid is checked through the drop-down: clicking the slot again opens it at the
        // weapon that the file now holds.
        click(1, 0);
        QCOMPARE(weapons->currentData().toInt(), 2103);

        // A five-digit id cannot take the place of a four-digit one: refused, and said so.
        const std::size_t askedBefore = m_prompt.asked.size();
        // The number of digits has to stay the same, so 12345 is refused where 2103 is worn, while
        // 2102 could be replaced by 2103.
        emit weapons->activated(weapons->findData(12345));
        QCOMPARE(m_prompt.asked.size(), askedBefore + 1);
        QCOMPARE(GbkToUtf8(m_prompt.asked.back().title.bytes), std::string("注意"));
        QVERIFY(GbkToUtf8(m_prompt.asked.back().message.bytes).find("位数") != std::string::npos);
        // The save and the refresh before have cleared the mark, and a refused choice must not set
        // it again.
        QVERIFY(!window->openSave().unsaved);
        click(1, 0);
        // The slot still holds the old weapon after the refusal, not the one that was picked.
        QCOMPARE(weapons->currentData().toInt(), 2103);
    }

    void flagListsTickAndRunTheirCommands() {
        SaveEditorWindow* window = makeWindow();
        const std::string bytes = test::SyntheticCollectionsSave();
        m_chooser.answer = writeSave(bytes);
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        // Unedited, every list writes back what it read.
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // The lists are rebuilt into flags when saving, so identical bytes show that reading and
        // writing are exact opposites.
        QCOMPARE(ReadWholeFile(*m_chooser.answer).value_or(""), bytes);

        auto* letters = child<QListWidget>(window, "古剑壹书信选择列表框1");
        QVERIFY(letters->count() >= 2);
        QVERIFY(letters->item(0)->text().contains(QString::fromUtf8("茂茂的感谢")));
        // Turns the ticks of a list into a text with one character per row, such as "101", so
        // whole lists can be compared before and after a read.
        const auto ticks = [](QListWidget* list) {
            QString states;
            for (int k = 0; k < list->count(); ++k) {
                states += list->item(k)->checkState() == Qt::Checked ? '1' : '0';
            }
            return states;
        };
        const QString before = ticks(letters);
        // Flips the first tick, whichever way it stands, so the test does not depend on the
        // letter's state in the synthetic save.
        letters->item(0)->setCheckState(
            letters->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QVERIFY(window->openSave().unsaved);
        const QString edited = ticks(letters);
        QVERIFY(edited != before);
        // Runs on top of the single tick changed above; the state after this command is the one
        // the file has to return.
        child<QPushButton>(window, "古剑壹书信超级按钮3")->click();  // "书信全部阅读"
        const QString read = ticks(letters);
        auto* cooking = child<QListWidget>(window, "古剑壹烹饪选择列表框1");
        QVERIFY(cooking->count() >= 3);
        child<QPushButton>(window, "古剑壹烹饪超级按钮1")->click();  // "烹饪全部开启"
        const QString cooked = ticks(cooking);
        QCOMPARE(child<QPushButton>(window, "古剑壹侠义超级按钮1")->text(),
                 QString::fromUtf8("侠义榜全部开启"));
        QCOMPARE(child<QLineEdit>(window, "古剑壹侠义编辑框1")->text(), QString("11"));
        QVERIFY(child<QListWidget>(window, "古剑壹洞冥选择列表框1")->count() > 0);
        auto* mapItems = child<QListWidget>(window, "古剑壹物品选择列表框1");
        QVERIFY(mapItems->count() > 0);
        child<QPushButton>(window, "古剑壹地图物品超级按钮1")->click();  // "地图物品全部得到"
        const QString taken = ticks(mapItems);
        // No row may be left without a tick, also among those that were not taken before.
        QVERIFY(!taken.contains('0'));

        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // The three lists are compared after one save and one refresh, so a list that spoiled the
        // data of another would show here.
        QCOMPARE(ticks(letters), read);
        QCOMPARE(ticks(cooking), cooked);
        QCOMPARE(ticks(mapItems), taken);
    }

    void theAchievementFileOpensOnItsPage() {
        SaveEditorWindow* window = makeWindow();
        const fs::path path = folder() / "userdata.SAV";
        // Written under its own name rather than through writeSave(), because the name
        // "userdata.SAV" is what makes it the achievement file.
        QCOMPARE(WriteFileAtomically(path, test::SyntheticAchievementFile()).error(),
                 std::string());
        m_chooser.answer = path;
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        // Reading this file brings its own page to the front, the tab with index 9.
        QCOMPARE(child<QTabWidget>(window, "古剑壹高级选择夹2")->currentIndex(), 9);
        QCOMPARE(child<QGroupBox>(window, "古剑壹分组框1")->title(),
                 QString::fromUtf8("游戏成就(userdata.SAV)"));
        auto* list = child<QListWidget>(window, "古剑壹选择列表框8");
        QCOMPARE(list->count(), 4);
        QCOMPARE(child<QLineEdit>(window, "古剑壹成就分数编辑框1")->text(), QString("500"));
        // A script switch leaves the list read in the old script bound to the file.
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // The count before the click is kept, because reading the file has already played a sound.
        const int sounds = m_sound.played;
        child<QPushButton>(window, "古剑壹搜索超级按钮34")->click();  // "全部开启"
        // Rows 0 and 2 are checked in the list as read before the switch, so the command still has
        // to reach those items.
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(2)->checkState(), Qt::Checked);
        QCOMPARE(m_sound.played, sounds + 1);
        QVERIFY(window->windowTitle().endsWith('*'));
        // "统一成就" is kept in the settings file as soon as it is clicked.
        child<QCheckBox>(window, "古剑壹成就选择框2")->click();
        QCOMPARE(settingsLines().at(27), std::string("1"));
        child<QCheckBox>(window, "古剑壹成就选择框2")->click();
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // After the refresh the ticks come from the file, which shows that the list was still
        // connected to the save when it was written.
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(2)->checkState(), Qt::Checked);
    }

    void aSaveReadInTheTraditionalScriptShowsEveryTextInIt() {
        SaveEditorWindow* window = makeWindow();
        // The switch comes before the read, so labels and names are all built in the traditional
        // script from the start.
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格3");
        // The category label (Big5) and the item name (GBK) each come out right.
        QCOMPARE(grid->item(0, 2)->text(), QString::fromUtf8("【攻擊】木梅針"));
        auto* search = child<QLineEdit>(window, "古剑壹搜索编辑框1");
        // The search word is a category and not an item's name: it matches the label shown in
        // front of the name, here in the third row.
        search->setText(QString::fromUtf8("恢復"));
        child<QPushButton>(window, "古剑壹搜索超级按钮1")->click();
        QCOMPARE(grid->currentRow(), 2);
    }

    void aSectionLeftUnreadShowsEmpty() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* quests = child<QListWidget>(window, "古剑壹支线列表框1");
        // The first side quest is selected after a read, with its state choices.
        QCOMPARE(quests->currentRow(), 0);
        // The choices of the drop-down depend on the selected quest, so they are there only if a
        // selection was made.
        QVERIFY(child<QComboBox>(window, "古剑壹支线组合框1")->count() > 0);
        QCOMPARE(child<QLineEdit>(window, "古剑壹编辑框3")->text(), QString("1.71"));

        // Turns off the first section, which fills these boxes. Nothing on the page changes until
        // the file is read again.
        child<QCheckBox>(window, "古剑壹读取设置选择框1")->click();
        QVERIFY(!child<QCheckBox>(window, "古剑壹读取设置选择框1")->isChecked());
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // The values of the earlier read must not stay on screen, or they could be taken for the
        // contents of the file.
        QCOMPARE(child<QLineEdit>(window, "古剑壹搜索编辑框4")->text(), QString());
        QCOMPARE(quests->count(), 0);
        QCOMPARE(child<QLineEdit>(window, "古剑壹编辑框3")->text(), QString());
    }

    void theFolderBoxIsWhereTheCommandsGo() {
        SaveEditorWindow* window = makeWindow();
        auto* folderBox = child<QLineEdit>(window, "古剑壹编辑框2");
        auto* open = child<QPushButton>(window, "古剑壹超级按钮4");
        folderBox->clear();
        // Typed like a user would, after clearing the folder that was shown.
        QTest::keyClicks(folderBox, "/typed/saves");
        open->click();
        // The command takes the folder from the box as typed, without a save having been read from
        // it.
        QCOMPARE(m_shell.opened.back(), fs::path("/typed/saves"));
        // Edits made before any save was read ask nothing when a save is then read.
        emit child<QComboBox>(window, "古剑壹主线组合框1")->activated(1);
        // The story choice sent just before came while no save was open, so there is nothing that
        // the read could lose.
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        QCOMPARE(m_prompt.asked.size(), std::size_t(0));
        QVERIFY(window->openSave().loaded);
    }

    void chivalryAndBestiaryControlsFollowTheirLists() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticCollectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* toggle = child<QPushButton>(window, "古剑壹侠义超级按钮1");
        toggle->click();
        // The button works in turns: after opening everything its caption offers to close
        // everything.
        QCOMPARE(toggle->text(), QString::fromUtf8("侠义榜全部关闭"));
        // Sections rebuilt for another script start over with opening, and so does the caption.
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // The refresh builds the sections again for the other script, which forgets what the
        // button did last.
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QCOMPARE(toggle->text(), QString::fromUtf8("俠義榜全部開啟"));
        child<QRadioButton>(window, "古剑壹内码单选框1")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();

        // The chivalry numbers are edits of the save.
        auto* number = child<QLineEdit>(window, "古剑壹侠义编辑框1");
        // The key goes into the box behind the number already there; what counts is that the save
        // is marked as edited.
        QTest::keyClicks(number, "5");
        QVERIFY(window->openSave().unsaved);
        child<QPushButton>(window, "古剑壹超级按钮3")->click();

        // A kill count typed with no entry selected goes to the first, shown selected.
        auto* bestiary = child<QListWidget>(window, "古剑壹图录选择列表框1");
        // Row -1 means no selection, the state in which it is not clear which entry a typed number
        // belongs to.
        bestiary->setCurrentRow(-1);
        auto* count = child<QLineEdit>(window, "古剑壹图录编辑框1");
        count->setText("42");
        // The first entry becomes the selected one, so the user sees where the number went, and
        // its text shows the new count.
        QCOMPARE(bestiary->currentRow(), 0);
        QVERIFY(bestiary->item(0)->text().contains("42"));
    }

    void theHelpPagesFollowTheScript() {
        SaveEditorWindow* window = makeWindow();
        auto* instructions = child<QPlainTextEdit>(window, "古剑壹说明编辑框1");
        // The help text can be read and copied but not changed.
        QVERIFY(instructions->isReadOnly());
        QVERIFY(instructions->toPlainText().contains("1.71"));
        QVERIFY(instructions->toPlainText().contains(QString::fromUtf8("修改器")));
        QVERIFY(child<QPlainTextEdit>(window, "古剑壹说明编辑框2"));
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // The simplified form must be gone and the traditional one present; checking just one of
        // them would miss a text that contains both.
        QVERIFY(!instructions->toPlainText().contains(QString::fromUtf8("存档")));
        QVERIFY(instructions->toPlainText().contains(QString::fromUtf8("存檔")));
        // The version number has no script and must come through the conversion unchanged.
        QVERIFY(instructions->toPlainText().contains("1.71"));
    }

    // Follows a change of a pet's level, which is checked through a save and a refresh, and then
    // giving up a kind of pet, which shortens the file.
    void petsChangeLevelAndOwnedKinds() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticCollectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        child<QTabWidget>(window, "古剑壹高级选择夹2")->setCurrentIndex(6);
        auto* grid = child<QTableWidget>(window, "古剑壹灵兽高级表格1");
        auto* level = child<QComboBox>(window, "古剑壹灵兽组合框1");
        auto* owned = child<QListWidget>(window, "古剑壹灵兽列表框2");
        auto* notOwned = child<QListWidget>(window, "古剑壹灵兽列表框1");
        QCOMPARE(grid->columnCount(), 3);
        QCOMPARE(grid->item(1, 1)->text(), QString("Summons_1002"));
        QCOMPARE(owned->count(), 2);
        // The two lists share the seven kinds between them, so their sum stays the same when a
        // kind changes sides.
        QCOMPARE(owned->count() + notOwned->count(), 7);
        QVERIFY(level->isHidden());

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(3, 1)).center());
        QVERIFY(!level->isHidden());
        // The index starts at 0 and the levels at 1, so index 2 is level 3.
        emit level->activated(2);  // "3级"
        QCOMPARE(grid->item(3, 1)->text(), QString("3"));
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QCOMPARE(grid->item(3, 1)->text(), QString("3"));

        // Giving up a kind removes its pets and rewrites the owned list (a resizing write).
        const auto sizeBefore = fs::file_size(*m_chooser.answer);
        // The item is selected before the signal is sent, as a real click would leave it.
        owned->item(0)->setSelected(true);
        emit owned->itemClicked(owned->item(0));
        QCOMPARE(owned->count(), 1);
        child<QPushButton>(window, "古剑壹超级按钮3")->click();
        // The shorter file shows that the list of kinds was really rewritten, not just the
        // display.
        QVERIFY(fs::file_size(*m_chooser.answer) < sizeBefore);
        QCOMPARE(owned->count(), 1);
        // The sum is still seven: the kind that was given up has moved to the other list.
        QCOMPARE(owned->count() + notOwned->count(), 7);
    }

    void droppingASaveReadsItLikeTheReadButton() {
        SaveEditorWindow* window = makeWindow();
        const fs::path path = writeSave(test::SyntheticSectionsSave());
        QVERIFY(window->acceptDrops());
        const auto drop = [window](const fs::path& file) {
            // Imitates what a file manager hands over, a list with one local file address, and
            // passes it straight to the window without a real drag.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(file.u16string()))});
            return window->openDropped(&data);
        };
        // A file that is no save is turned down, and the window stays as it was.
        QVERIFY(!drop(folder() / "notes.txt"));
        QVERIFY(!window->openSave().loaded);
        QVERIFY(drop(path));
        QVERIFY(window->openSave().loaded);
        // The dropped path takes the place of the dialog, so the chooser must not have been asked.
        QCOMPARE(m_chooser.asked, 0);
        QCOMPARE(child<QLineEdit>(window, "古剑壹编辑框1")->text(), QString("save01.sav"));
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder())) {
            files += entry.path().filename().string().starts_with("save01.sav") ? 1 : 0;
        }
        // The backup shows that the drop goes through the full read command and not a shorter way.
        QCOMPARE(files, 2);  // the save and its dated backup
    }

    void positionsRecordedByAReadAreKept() {
        SaveEditorWindow* window = makeWindow();
        auto* record = child<QCheckBox>(window, "古剑壹场景选择框1");
        record->click();
        QCOMPARE(settingsLines().at(24), std::string("1"));
        auto* scenes = child<QListWidget>(window, "古剑壹场景列表框1");
        const int before = scenes->count();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        // The read adds the position in the save as one more scene behind those already listed.
        QCOMPARE(scenes->count(), before + 1);
        const std::vector<std::string> lines = settingsLines();
        QCOMPARE(lines.size(), std::size_t(32));
        // One coordinate of the synthetic save is enough to show that the row describes this
        // position.
        QVERIFY(lines[31].find("31.9012") != std::string::npos);
        QCOMPARE(child<QPlainTextEdit>(window, "古剑壹场景编辑框4")->toPlainText(),
                 GbkToQString(lines[31]) + "\n");
        // Switching the script keeps the row once.
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // The switch fills the scene list again and writes the settings, and neither may add the
        // recorded row a second time.
        QCOMPARE(settingsLines().size(), std::size_t(32));
        QCOMPARE(scenes->count(), before + 1);
    }

    void catalogListsFollowTheScriptAndListsFromTheSaveKeepTheirs() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticCollectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* story = child<QComboBox>(window, "古剑壹主线组合框1");
        auto* letters = child<QListWidget>(window, "古剑壹书信选择列表框1");
        // One text from the catalog and one from a list filled by the save are kept, because the
        // two have to behave differently in the switch.
        const QString storySimplified = story->itemText(0);
        const QString letterRead = letters->item(0)->text();
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        // Catalog texts can be built again at any time, so they change at once.
        QVERIFY(story->itemText(0) != storySimplified);
        // This list belongs to the data read from the save and keeps its script until the next
        // read.
        QCOMPARE(letters->item(0)->text(), letterRead);
        child<QRadioButton>(window, "古剑壹内码单选框1")->click();
        QCOMPARE(story->itemText(0), storySimplified);
    }
    void aRefreshAfterASwitchReadsTheSaveInTheNewScript() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticCollectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* letters = child<QListWidget>(window, "古剑壹书信选择列表框1");
        const QString letterSimplified = letters->item(0)->text();
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        QCOMPARE(letters->item(0)->text(), letterSimplified);

        // The same button that reads the file again also brings the lists into the script chosen
        // meanwhile.
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        const QString letterTraditional = letters->item(0)->text();
        QVERIFY(letterTraditional.contains(QString::fromUtf8("茂茂的感謝")));
        QVERIFY(letterTraditional != letterSimplified);
        // The same as a window opened in traditional script reads.
        SaveEditorWindow* fresh = makeWindow();
        // The new window starts in the traditional script because the switch was stored in the
        // settings file, and the chooser still answers with the same save.
        child<QPushButton>(fresh, "古剑壹搜索超级按钮2")->click();
        QCOMPARE(child<QListWidget>(fresh, "古剑壹书信选择列表框1")->item(0)->text(),
                 letterTraditional);

        // Back to simplified, with an unsaved edit: the question comes first, then the read.
        child<QRadioButton>(window, "古剑壹内码单选框1")->click();
        // The pointer is good for this edit only; after the refresh the item is looked up anew.
        QListWidgetItem* ticked = letters->item(0);
        ticked->setCheckState(ticked->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QVERIFY(window->openSave().unsaved);
        const std::size_t askedBefore = m_prompt.asked.size();
        // The answer No drops the edit and lets the read go on, which the simplified text at the
        // end confirms.
        m_prompt.answers.push_back(PromptAnswer::No);
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QCOMPARE(m_prompt.asked.size(), askedBefore + 1);
        QCOMPARE(letters->item(0)->text(), letterSimplified);
    }

    void cancellingTheDialogLeavesTheOpenFileSavable() {
        // The unsaved-changes question is answered No and the dialog cancelled: the edit stays
        // on screen, and saving then writes it.
        const auto cancelAndSave = [this](SaveEditorWindow* window) {
            // No to the question alone does not discard the edit; it would be lost with a new
            // read, and the cancelled dialog means that none follows.
            m_prompt.answers.push_back(PromptAnswer::No);
            // The chosen file is put aside and restored after the click, so that the caller finds
            // the chooser as it was.
            const std::optional<fs::path> file = m_chooser.answer;
            m_chooser.answer.reset();
            child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
            m_chooser.answer = file;
            QVERIFY(child<QPushButton>(window, "古剑壹超级按钮3")->isEnabled());
            QVERIFY(child<QPushButton>(window, "古剑壹超级按钮6")->isEnabled());
            // The star in the title shows that the edit still counts as unsaved.
            QVERIFY(window->windowTitle().endsWith('*'));
            const std::size_t asked = m_prompt.asked.size();
            child<QPushButton>(window, "古剑壹超级按钮3")->click();
            QCOMPARE(m_prompt.asked.size(), asked);  // nothing refused
            QVERIFY(!window->openSave().unsaved);
            // Reads the file again, so the caller's checks afterwards see what was written and not
            // what was left on screen.
            child<QPushButton>(window, "古剑壹超级按钮6")->click();
        };

        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSectionsSave());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* money = child<QLineEdit>(window, "古剑壹搜索编辑框4");
        money->selectAll();
        QTest::keyClicks(money, "4242");
        cancelAndSave(window);
        // QVERIFY and QCOMPARE inside the lambda leave just the lambda, so the test has to ask for
        // a failure itself before it goes on.
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(money->text(), QString("4242"));

        // The achievement file stays the achievement file.
        SaveEditorWindow* achievements = makeWindow();
        // A second window on another kind of file: here a cancelled dialog must also keep the mark
        // that this is the achievement file, or the wrong writers would run.
        m_chooser.answer = folder() / "userdata.SAV";
        QCOMPARE(WriteFileAtomically(*m_chooser.answer, test::SyntheticAchievementFile()).error(),
                 std::string());
        child<QPushButton>(achievements, "古剑壹搜索超级按钮2")->click();
        auto* list = child<QListWidget>(achievements, "古剑壹选择列表框8");
        // The tick has to be off at first, or its state after the command would prove nothing.
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        child<QPushButton>(achievements, "古剑壹搜索超级按钮34")->click();  // "全部开启"
        cancelAndSave(achievements);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        // The page of the achievements is still in front after the refresh.
        QCOMPARE(child<QTabWidget>(achievements, "古剑壹高级选择夹2")->currentIndex(), 9);
    }

    void typedMapAndSceneCodesAreEditsOfTheSave() {
        // Both boxes go through the same steps, each with a new window and a save written afresh,
        // so the "X" of the first round is not there in the second.
        for (const char* name : {"古剑壹场景编辑框1", "古剑壹场景编辑框2"}) {
            SaveEditorWindow* window = makeWindow();
            m_chooser.answer = writeSave(test::SyntheticSectionsSave());
            child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
            // The code boxes can be typed in only while this box is ticked.
            child<QCheckBox>(window, "古剑壹场景选择框2")->click();  // "手动修改场景"
            auto* code = child<QLineEdit>(window, name);
            QVERIFY2(code->isEnabled(), name);
            QTest::keyClicks(code, "X");
            QVERIFY2(window->openSave().unsaved, name);
            QVERIFY2(window->windowTitle().endsWith('*'), name);
            // The unsaved-changes question protects the typed code: "yes" writes it.
            const std::size_t asked = m_prompt.asked.size();
            // With Yes the edit is written before the refresh reads the file.
            m_prompt.answers.push_back(PromptAnswer::Yes);
            child<QPushButton>(window, "古剑壹超级按钮6")->click();
            QCOMPARE(m_prompt.asked.size(), asked + 1);
            // The synthetic save holds "Q01" and the typed letter is added to it, so the text read
            // back is "Q01X".
            QCOMPARE(code->text(), QString("Q01X"));
            // Leaves the box as this round found it; the first click of the next round has to turn
            // it on and not off.
            child<QCheckBox>(window, "古剑壹场景选择框2")->click();
        }
    }

    void everyBoxOfTheProgressPageIsAnEditOfTheSave() {
        struct Edit {
            // The name picks the control and also appears in the failure message, so it is clear
            // which row of the table failed.
            const char* name;
            std::function<void(QWidget*)> change;
        };
        // Adds one digit to whatever the box holds, which is a change for any number.
        const auto type = [](QWidget* box) { QTest::keyClicks(box, "2"); };
        const std::vector<Edit> edits = {
            {"古剑壹坐标编辑框1", type},
            {"古剑壹时间编辑框2", type},
            {"古剑壹周目编辑框1", type},
            {"古剑壹计时编辑框1", type},
            {"古剑壹星蕴选择框1", [](QWidget* box) { static_cast<QCheckBox*>(box)->click(); }},
            {"古剑壹人物组合框1",
             [](QWidget* box) { emit static_cast<QComboBox*>(box)->activated(1); }},
        };
        // Every edit gets a window of its own, so the check for no unsaved changes starts fresh
        // and one edit cannot hide that another goes unnoticed.
        for (const Edit& edit : edits) {
            SaveEditorWindow* window = makeWindow();
            m_chooser.answer = writeSave(test::SyntheticSectionsSave());
            child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
            QVERIFY2(!window->openSave().unsaved, edit.name);
            // The table mixes boxes of several types, so the control is looked up as a plain
            // widget and each function casts it to the type it knows.
            edit.change(child<QWidget>(window, edit.name));
            QVERIFY2(window->openSave().unsaved, edit.name);
            QVERIFY2(window->windowTitle().endsWith('*'), edit.name);
            // The unsaved-changes question comes before the next read.
            const std::size_t asked = m_prompt.asked.size();
            // The answer No lets the refresh go on without writing, so the edit does not reach the
            // file.
            m_prompt.answers.push_back(PromptAnswer::No);
            child<QPushButton>(window, "古剑壹超级按钮6")->click();
            QCOMPARE(m_prompt.asked.size(), asked + 1);
        }
    }

    void spellsTheCatalogDoesNotNameShowTheirIds() {
        SaveEditorWindow* window = makeWindow();
        m_chooser.answer = writeSave(test::SyntheticSaveWithUnknownSpells());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        auto* grid = child<QTableWidget>(window, "古剑壹高级表格2");
        const int names = grid->columnCount() / 2;  // the first character's name column
        // The expected texts of rows 1 to 4: a spell with a name, the text for no spell, and two
        // ids that the catalog does not know, shown as numbers.
        const QStringList shown = {"单次普攻", "没有", "未知=424242", "未知=424243"};
        for (int k = 0; k < shown.size(); ++k) {
            // Row 0 holds no spell, so text k belongs to row k + 1.
            QCOMPARE(grid->item(1 + k, names)->text(), shown[k]);
        }
        // The traditional script names them the same way.
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        // Row 3 is the first of the two unknown ids. The words in front of the number are the same
        // in both scripts.
        QCOMPARE(grid->item(3, names)->text(), QString::fromUtf8("未知=424242"));
    }

    void thePartyPagesOpenAtTheParty() {
        SaveEditorWindow* window = makeWindow();
        auto* tabs = child<QTabWidget>(window, "古剑壹高级选择夹2");
        m_chooser.answer = writeSave(test::SyntheticSaveWithGuestsFirst());
        child<QPushButton>(window, "古剑壹搜索超级按钮2")->click();
        struct PartyGrid {
            int page;
            const char* name;
            // True for the grids with two blocks of columns, where the columns shown to the user
            // start after the first block.
            bool idColumnsFirst;
        };
        // True when each column from the first party member to the last lies completely inside the
        // visible area. A left edge below 0 or a right edge beyond the viewport's width counts as
        // out of view.
        const auto partyInView = [](QTableWidget* grid, int firstMember) {
            for (int column = firstMember; column < grid->columnCount(); ++column) {
                const int left = grid->columnViewportPosition(column);
                if (left < 0 || left + grid->columnWidth(column) > grid->viewport()->width()) {
                    return false;
                }
            }
            return true;
        };
        for (const PartyGrid& p :
             {PartyGrid{3, "古剑壹高级表格1", false}, PartyGrid{4, "古剑壹高级表格2", true},
              PartyGrid{5, "古剑壹高级表格4", true}, PartyGrid{6, "古剑壹高级表格5", false}}) {
            // The page is shown first, because the check measures the grid as it is laid out in
            // the window.
            tabs->setCurrentIndex(p.page);
            auto* grid = child<QTableWidget>(window, p.name);
            const int characters = p.idColumnsFirst ? grid->columnCount() / 2 : grid->columnCount();
            QCOMPARE(characters, 12);
            // Nine guests come before the party, so its first member is column 9, or 12 + 9 = 21
            // in a grid that has the id columns of all twelve characters in front.
            const int firstMember = (p.idColumnsFirst ? characters : 0) + 9;
            QCOMPARE(grid->horizontalHeaderItem(firstMember)->text(),
                     QString::fromUtf8("百里屠苏"));
            // Twelve columns do not fit: without the scroll the party would be out of view.
            QVERIFY2(grid->horizontalScrollBar()->maximum() > 0, p.name);
            QVERIFY2(partyInView(grid, firstMember), p.name);
        }
        // A read while a party page is shown scrolls it at once.
        tabs->setCurrentIndex(3);
        auto* attributes = child<QTableWidget>(window, "古剑壹高级表格1");
        // Scrolls back by hand, and the next check makes sure that the party is really out of
        // view; otherwise the refresh would have nothing to show.
        attributes->horizontalScrollBar()->setValue(0);
        QVERIFY(!partyInView(attributes, 9));
        child<QPushButton>(window, "古剑壹超级按钮6")->click();
        QVERIFY(partyInView(attributes, 9));
    }

    void qtsOwnButtonsSpeakTheChosenScript() {
        // The button texts come from Qt's own translation files, which a system may lack; the test
        // is then skipped and not counted as failed.
        if (QtTranslationFile(DisplayScript::Simplified).isEmpty() ||
            QtTranslationFile(DisplayScript::Traditional).isEmpty()) {
            QSKIP(
                "Qt's Chinese translations (qtbase_zh_CN.qm and qtbase_zh_TW.qm, Debian package "
                "qt6-translations-l10n) are not installed");
        }
        // A new message box is made for each check, because it takes its button texts when the
        // buttons are created. The box is never shown.
        const auto buttons = [] {
            QMessageBox box(QMessageBox::NoIcon, "", "", QMessageBox::Ok | QMessageBox::Cancel);
            return box.button(QMessageBox::Ok)->text() + "|" +
                   box.button(QMessageBox::Cancel)->text();
        };
        // The window comes first: it installs the translation that the message box made afterwards
        // picks up.
        SaveEditorWindow* window = makeWindow();
        QCOMPARE(buttons(), QString::fromUtf8("确定|取消"));
        child<QRadioButton>(window, "古剑壹内码单选框2")->click();
        QCOMPARE(buttons(), QString::fromUtf8("確定|取消"));
        child<QRadioButton>(window, "古剑壹内码单选框1")->click();
        QCOMPARE(buttons(), QString::fromUtf8("确定|取消"));
    }
};

}  // namespace tw

QTEST_MAIN(tw::SaveEditorWindowTest)
#include "save_editor_window_test.moc"
