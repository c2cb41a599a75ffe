#pragma once
// The viewer's text dump: one line per row, either the fields the five field-number boxes
// name, each followed by "|", or (with "输出全部文本") every field on a line of its own with
// a list's elements after the separator. GBK, lines end with CR LF.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text/display_text.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/row_starts.hpp"
#include "memory_editor/core/data_table/table_row.hpp"

namespace tw {

struct DumpFields {
    // The numbers of the field-number boxes "古剑贰table编辑框6" to "古剑贰table编辑框10".
    std::array<std::int32_t, 5> numbers{1, 2, 3, 4, 5};
    bool allText = false;         // "输出全部文本"
    std::string separator = "|";  // "古剑贰table编辑框5"; only the all-text dump uses it

    // How many leading fields a line needs decoded.
    std::size_t FieldsNeeded() const;
};

// The dump line of a decoded row, appended to the buffer; texts pass through the memory
// editor's display conversion as the grid shows them.
void AppendDumpLine(const TableRow& row, const DumpFields& fields, DisplayScript script,
                    std::string& buffer);

// A whole table, row after row, appended to the buffer. Returns why it stopped early (a row
// that cannot be reached or decoded); empty when every row was dumped.
std::string AppendTableDump(const DataTableFile& file, const TableBlock& table,
                            TableRowStarts& starts, const DumpFields& fields, DisplayScript script,
                            std::string& buffer);

// The entries of the field-number selector "古剑贰table组合框1".
enum class FieldPreset { Monster, Equipment, Skill, Achievement, Scene, Chivalry };
inline constexpr std::size_t kFieldPresetCount = 6;

// The selector's entry text (UTF-8): "怪物编号", "装备编号", "技能编号", "成就编号", "地图编号",
// "侠义编号".
std::string_view FieldPresetEntry(FieldPreset preset);
// The five box numbers an entry sets (boxes it does not name become 0).
std::array<std::int32_t, 5> FieldPresetNumbers(FieldPreset preset);
// The preset of an entry text (UTF-8), if it is one.
std::optional<FieldPreset> FindFieldPreset(std::string_view entryUtf8);

}  // namespace tw
