#pragma once
// Page "table": the data table file viewer.

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class TablePage : public MemoryEditorPage {
    Q_OBJECT
  public:
    // Asks the user for the data.table file, starting in the given folder; nothing when the
    // user cancels.
    using FileChooser =
        std::function<std::optional<std::filesystem::path>(const QString& initialFolder)>;

    TablePage(QWidget* parent, MemoryPageContext& context);

    void refresh() override;
    // The open-file dialog by default; tests choose without a dialog.
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

  protected:
    void applyOwnTexts() override;

  private:
    QWidget* buildControls();
    void load();
    // One tree node per table, named as the settings say; a table's row nodes are added
    // when it is opened.
    void showTree();
    QTreeWidgetItem* rowNodes(int table);
    void selectShownNode();
    void showGrid();
    void showBoxes();

    std::array<QLineEdit*, 10> m_boxes{};  // "古剑贰table编辑框1" - 10
    QTreeWidget* m_tree = nullptr;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_allText = nullptr;
    // The grid as last shown (it is rebuilt only when the family's grid changed).
    std::vector<std::vector<std::string>> m_shownCells;
    std::vector<std::int32_t> m_shownHeights;
    FileChooser m_chooseFile;
};

}  // namespace tw::memory_pages
