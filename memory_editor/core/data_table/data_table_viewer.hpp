#pragma once
// The page "table": reads the game's data.table from disk (not the game's memory), shows its
// tables as a tree and a row as a record grid, and writes chosen fields of rows to a text file.
// The file dialog belongs to the window; the page gets the path the user chose.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/data_table_tree.hpp"
#include "memory_editor/core/data_table/record_grid.hpp"
#include "memory_editor/core/data_table/row_starts.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"
#include "memory_editor/core/data_table/table_row.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// The dump file used while the dump path box is empty.
inline constexpr std::string_view kDefaultDumpPath = ".\\table数据文本.txt";
// A table dump of at least this many rows asks first.
inline constexpr std::uint32_t kTableDumpQuestionRows = 2001;

// The page's boxes as the settings file keeps them (texts GBK, as typed).
struct DataTableBoxes {
    std::string filePath;  // "古剑贰table编辑框1"
    std::string offset;    // "古剑贰table编辑框2": the shown table's or row's offset
    std::string rowHeightUnit = "15";                                  // "古剑贰table编辑框3"
    std::string dumpPath;                                              // "古剑贰table编辑框4"
    std::string separator = "|";                                       // "古剑贰table编辑框5"
    std::array<std::string, 5> fieldNumbers{"1", "2", "3", "4", "5"};  // "古剑贰table编辑框6" - 10
    bool allText = false;  // "古剑贰table选择框1" ("输出全部文本")
};

// A dump path box text as a path of this system: the Windows separators of a path typed
// there (".\table数据文本.txt") become this system's.
std::filesystem::path DumpFilePath(std::string_view boxTextGbk);

class DataTableViewer final : public FeatureFamily {
  public:
    explicit DataTableViewer(FamilyContext& context) : m_context(context) {}

    std::string_view Name() const override { return "table"; }
    void SettingsChanged() override;

    DataTableBoxes boxes;

    // "读取table文件" with the file the user chose (nothing: the dialog was cancelled). Only
    // while the tree is empty; reads the file, builds the tree and shows each table's first
    // row in turn; a file that cannot be read or whose chain of tables breaks off is told in
    // a Notice (the tables before the break stay). Sound 1.
    void LoadDataTableFile(const std::optional<std::filesystem::path>& chosen);
    // Selecting a node: ShowTableRow, then sound 1.
    void SelectNode(TableTreeNode node);
    // Shows a node: a table's offset, or a row's offset and its record grid. A row that cannot
    // be reached or decoded completely is told in a Notice; the grid keeps what was decoded.
    void ShowTableRow(TableTreeNode node);
    // "开始输出". Sound 1.
    void WriteTableDump();
    // The selector "古剑贰table组合框1": all five field-number boxes to "0", then the entry's;
    // sound 1.
    void ChooseFieldPreset(FieldPreset preset);

    const std::optional<DataTableFile>& File() const { return m_file; }
    const DataTableTree& Tree() const { return m_tree; }
    // The table node's text as the tree shows it (GBK, display form).
    std::string NodeText(std::size_t table) const;
    const std::optional<TableTreeNode>& Selected() const { return m_selected; }
    const RecordGrid& Grid() const { return m_grid; }
    const std::string& DumpBuffer() const { return m_dumpBuffer; }
    // The fields the boxes ask for.
    DumpFields CurrentDumpFields() const;

  private:
    void Notice(const std::string& text);

    FamilyContext& m_context;
    std::optional<DataTableFile> m_file;
    DataTableTree m_tree;
    std::vector<TableRowStarts> m_rowStarts;  // one per table
    std::optional<TableTreeNode> m_selected;
    TableRow m_shownRow;
    RecordGrid m_grid;
    std::string m_dumpBuffer;
};

}  // namespace tw
