// Pictures of every page of the memory editor window attached to the simulated game, for the
// docs: each page after its read buttons or selectors have shown the game's values.
// Usage: memory_editor_shots OUTPUT_FOLDER. tools/screenshot_memory_editor.sh runs it on a
// private Xvfb display.

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/file_io.hpp"
#include "memory_editor/ui/pages/table_page.hpp"
#include "simulator/data_table_builder.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"

namespace {

using tw::test::MemoryWindowFixture;

// A selector entry chosen by the user.
void Choose(QComboBox* box, int position) {
    box->setCurrentIndex(position);
    Q_EMIT box->activated(position);
}

// A selector whose entries are read from the game when its list opens.
void Open(QComboBox* box) {
    box->showPopup();
    box->hidePopup();
}

// A synthetic data.table: one table of numbered rows with a text each, and one empty table.
std::string SyntheticDataTable() {
    using tw::simulation::DataTableField;
    tw::simulation::DataTableBlockSpec numbered;
    numbered.id = 7;
    numbered.columnCodes = "ls";
    for (std::int32_t row = 1; row <= 12; ++row) {
        numbered.rows.push_back(
            {DataTableField::Int(row), DataTableField::Text("测试" + std::to_string(row))});
    }
    tw::simulation::DataTableBlockSpec empty;
    empty.id = 9;
    empty.columnCodes = "l";
    return tw::simulation::DataTableBlockBytes(numbered) +
           tw::simulation::DataTableBlockBytes(empty);
}

struct Shot {
    const char* name;
    // What the user does on the page before the picture.
    std::function<void()> show;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: memory_editor_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    MemoryWindowFixture f;
    tw::MemoryEditorWindow& window = f.open();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    if (!window.core().session.IsAttached()) {
        std::fprintf(stderr, "the window did not attach to the simulated game\n");
        return 1;
    }
    const std::filesystem::path table = f.settingsFolder() / "data.table";
    if (!tw::WriteFileAtomically(table, SyntheticDataTable())) {
        std::fprintf(stderr, "could not write the synthetic data.table\n");
        return 1;
    }
    window.findChild<tw::memory_pages::TablePage*>()->setFileChooser(
        [&](const QString&) -> std::optional<std::filesystem::path> { return table; });

    const auto button = [&](const char* name) { return f.control<QPushButton>(name); };
    const auto selector = [&](const char* name) { return f.control<QComboBox>(name); };
    const std::vector<Shot> shots = {
        {"settings", [] {}},
        {"items",
         [&] {
             Choose(selector("古剑贰物品组合框13"), 0);
             button("古剑贰烹饪超级按钮1")->click();
         }},
        {"attributes", [&] { Choose(selector("古剑贰属性组合框1"), 0); }},
        {"level-up", [&] { Choose(selector("古剑贰升级组合框1"), 1); }},
        {"battle",
         [&] {
             Choose(selector("古剑贰战斗组合框2"), 0);
             Choose(selector("古剑贰战斗组合框1"), 0);
             f.control<QListWidget>("古剑贰物品CD选择列表框1")->setCurrentRow(0);
         }},
        {"equipment",
         [&] {
             Choose(selector("古剑贰装备组合框4"), 0);
             f.control<QListWidget>("古剑贰装备超级列表框1")->setCurrentRow(0);
         }},
        {"home",
         [&] {
             Choose(selector("古剑贰建设组合框1"), 1);
             Choose(selector("古剑贰家园怪物组合框1"), 0);
         }},
        {"letters",
         [&] {
             // "输出物品代码": the letters read also writes its code lines into the output box
             // of the page "成就".
             f.control<QCheckBox>("古剑贰全局设置选择框4")->click();
             button("古剑贰书信超级按钮1")->click();
             button("古剑贰镜花超级按钮1")->click();
             button("古剑贰侠义超级按钮1")->click();
         }},
        {"lore",
         [&] {
             button("古剑贰词条超级按钮1")->click();
             button("古剑贰图鉴超级按钮1")->click();
             auto* records = f.control<QListWidget>("古剑贰图鉴超级列表框1");
             records->setCurrentRow(0);
             Q_EMIT records->itemActivated(records->item(0));
             Open(selector("古剑贰评分组合框1"));
             Choose(selector("古剑贰评分组合框1"), 1);
         }},
        {"achievements",
         [&] {
             Choose(selector("古剑贰成就组合框1"), 0);
             auto* list = f.control<QListWidget>("古剑贰成就超级列表框1");
             list->setCurrentRow(0);
             Q_EMIT list->itemActivated(list->item(0));
         }},
        {"coordinates", [&] { button("古剑贰坐标超级按钮10")->click(); }},
        {"other", [&] { button("古剑贰属性超级按钮2")->click(); }},
        {"table",
         [&] {
             button("古剑贰table超级按钮1")->click();
             auto* tree = f.control<QTreeWidget>("古剑贰table树型框1");
             QTreeWidgetItem* first = tree->topLevelItem(0);
             tree->expandItem(first);
             tree->setCurrentItem(first->child(2));
         }},
        {"guide", [] {}},
        {"help", [] {}},
    };

    auto* tabs = f.control<QTabWidget>("古剑贰高级选择夹1");
    bool written = true;
    for (int page = 0; page < tabs->count(); ++page) {
        const Shot& shot = shots[static_cast<std::size_t>(page)];
        tabs->setCurrentIndex(page);
        shot.show();
        QTest::qWait(150);
        written = window.grab().save(output + "/memory-editor-" + shot.name + ".png") && written;
    }
    if (!written) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
