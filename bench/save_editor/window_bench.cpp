// The save editor window on the offscreen platform: a refresh (F5) of a 1 MiB save whose bag
// holds all 1160 catalog items and whose party holds twelve characters, which fills every page
// including the 1160-row item grid; and a switch of the display script, which re-applies every
// text and refills the catalog lists.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>

#include "bench/offscreen_qt_main.hpp"
#include "common/file_io.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/system_platform.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/ui/save_editor_window.hpp"
#include "tests/support/scripted_prompt.hpp"
#include "tests/support/section_records.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSaveSize = 1024 * 1024;

// Every item of the catalog once, spread over the twelve categories, and twelve characters.
std::string FullBagSave() {
    tw::test::SectionsSaveOptions options;
    options.header.playTime = 3600.0f;
    options.bag.clear();
    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::vector<std::string>& items = catalogs.Rows(tw::Game1Catalog::Items);
    const std::size_t perCategory = (items.size() + tw::kItemCategoryCount - 1) /
                                    static_cast<std::size_t>(tw::kItemCategoryCount);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k % perCategory == 0) {
            options.bag.emplace_back();
        }
        options.bag.back().push_back(
            {std::string(tw::CatalogRowField(items[k], 1)), static_cast<std::int32_t>(k % 99)});
    }
    const std::vector<tw::test::TestCharacter> three = tw::test::DefaultParty();
    for (int i = 0; i < 4; ++i) {
        options.party.insert(options.party.end(), three.begin(), three.end());
    }
    options.fillTo = kSaveSize;
    return tw::test::BuildSectionsSave(options);
}

// A window with the full save read once, dropped on it as a player may; the window's own
// dialog and file manager, the system's window list, and questions answered from a script.
struct OpenWindow {
    QTemporaryDir folder;
    fs::path root{folder.path().toStdU16String()};
    std::unique_ptr<tw::ProcessWindowProvider> system = tw::MakeSystemProcessWindowProvider();
    tw::SilentSoundOutput sound;
    tw::ScriptedPrompt prompt;
    tw::ImageProcessMemory memory{tw::MemoryImage{}};
    tw::EditorServices services{*system, sound, prompt, root, memory};
    QWidget launcher;
    tw::SaveEditorWindow* window = nullptr;

    OpenWindow() {
        const fs::path save = root / "save01.sav";
        static_cast<void>(tw::WriteFileAtomically(save, FullBagSave()));
        window = new tw::SaveEditorWindow(services, &launcher);
        window->show();
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(save.u16string()))});
        window->openDropped(&dropped);
    }
    QPushButton* button(const char* name) {
        return window->findChild<QPushButton*>(QString::fromUtf8(name));
    }
};

void BM_RefreshFullBag(benchmark::State& state) {
    OpenWindow open;
    auto* grid = open.window->findChild<QTableWidget*>(QString::fromUtf8("古剑壹高级表格3"));
    QPushButton* refresh = open.button("古剑壹超级按钮6");
    for (auto _ : state) {
        refresh->click();
    }
    if (grid->rowCount() != 1160) {
        state.SkipWithError("the item grid does not hold 1160 rows");
    }
    state.counters["item rows"] = grid->rowCount();
}
BENCHMARK(BM_RefreshFullBag)->Unit(benchmark::kMillisecond);

void BM_SwitchScript(benchmark::State& state) {
    OpenWindow open;
    auto* simplified =
        open.window->findChild<QRadioButton*>(QString::fromUtf8("古剑壹内码单选框1"));
    auto* traditional =
        open.window->findChild<QRadioButton*>(QString::fromUtf8("古剑壹内码单选框2"));
    bool toTraditional = true;
    for (auto _ : state) {
        (toTraditional ? traditional : simplified)->click();
        toTraditional = !toTraditional;
    }
}
BENCHMARK(BM_SwitchScript)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tw::bench::RunWindowBenchmarks(argc, argv);
}
