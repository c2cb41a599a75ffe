/*
 * Turns decoded table rows into GBK text and appends it to a caller's buffer. A table dump walks
 * the rows from 1, gets each start from the shared TableRowStarts, decodes the leading fields that
 * the line needs and then formats them. A row that cannot be reached or decoded ends the dump, and
 * the lines already appended stay in the buffer. The preset table supplies ready sets of field
 * numbers for the selector.
 */
#include "memory_editor/core/data_table/table_dump.hpp"

#include <algorithm>

namespace tw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendShown(std::string& buffer, std::string_view gbk, DisplayScript script) {
    if (script == DisplayScript::Simplified) {
        buffer.append(gbk);  // the simplified display leaves a text unchanged
    } else {
        buffer.append(MemoryEditorDisplayText(script, gbk).bytes);
    }
}

struct PresetRow {
    FieldPreset preset;
    std::string_view entry;
    std::array<std::int32_t, 5> numbers;
};

// The lookups index this table by the enum's numeric value, so the entries must stand in the order
// in which FieldPreset declares them.
constexpr std::array<PresetRow, kFieldPresetCount> kPresets{{
    {FieldPreset::Monster, "怪物编号", {7, 3, 4, 0, 0}},
    {FieldPreset::Equipment, "装备编号", {7, 3, 4, 0, 0}},
    {FieldPreset::Skill, "技能编号", {3, 4, 0, 0, 0}},
    {FieldPreset::Achievement, "成就编号", {4, 3, 5, 0, 0}},
    {FieldPreset::Scene, "地图编号", {3, 4, 5, 0, 0}},
    {FieldPreset::Chivalry, "侠义编号", {5, 3, 4, 0, 0}},
}};

}  // namespace

// The all-text dump returns the largest size_t, which AppendTableDump cuts to the column count.
// Otherwise the highest box number decides: {7, 3, 4, 0, 0} needs 7 fields, and boxes that are all
// 0 or negative need none.
std::size_t DumpFields::FieldsNeeded() const {
    if (allText) {
        return static_cast<std::size_t>(-1);
    }
    const std::int32_t highest = *std::ranges::max_element(numbers);
    return highest > 0 ? static_cast<std::size_t>(highest) : 0;
}

void AppendDumpLine(const TableRow& row, const DumpFields& fields, DisplayScript script,
                    std::string& buffer) {
    if (fields.allText) {
        for (std::size_t i = 0; i < row.fieldCount; ++i) {
            const TableField& field = row.fields[i];
            AppendShown(buffer, field.value, script);
            bool first = true;
            for (const std::string& element : field.elements) {
                if (element.empty()) {
                    break;  // the grid's cells are read up to the first empty one
                }
                if (first) {
                    // The separator goes before the first element and after each one, so value 2
                    // with elements a and b gives 2|a|b| while a field without elements gets none.
                    buffer.append(fields.separator);
                    first = false;
                }
                AppendShown(buffer, element, script);
                buffer.append(fields.separator);
            }
            buffer.append(kLineEnd);
        }
        return;
    }
    for (const std::int32_t k : fields.numbers) {
        // Fields come out in box order, not column order, and numbers that are 0, negative or too
        // high add nothing, not even a bar.
        if (k > 0 && static_cast<std::size_t>(k) <= row.fieldCount) {
            AppendShown(buffer, row.fields[static_cast<std::size_t>(k) - 1].value, script);
            buffer.push_back('|');
        }
    }
    buffer.append(kLineEnd);
}

std::string AppendTableDump(const DataTableFile& file, const TableBlock& table,
                            TableRowStarts& starts, const DumpFields& fields, DisplayScript script,
                            std::string& buffer) {
    TableRow row;
    const std::size_t needed = std::min<std::size_t>(fields.FieldsNeeded(), table.columnCount);
    for (std::uint32_t k = 1; k <= table.rowCount; ++k) {
        const RowStart start = starts.Start(file, table, k);
        if (!start.problem.empty()) {
            return start.problem;
        }
        DecodeTableRow(file, table, start.offset, row, needed);
        if (!row.problem.empty()) {
            return "row " + std::to_string(k) + ", " + row.problem;
        }
        AppendDumpLine(row, fields, script, buffer);
    }
    return {};
}

std::string_view FieldPresetEntry(FieldPreset preset) {
    return kPresets[static_cast<std::size_t>(preset)].entry;
}

std::array<std::int32_t, 5> FieldPresetNumbers(FieldPreset preset) {
    return kPresets[static_cast<std::size_t>(preset)].numbers;
}

std::optional<FieldPreset> FindFieldPreset(std::string_view entryUtf8) {
    for (const PresetRow& row : kPresets) {
        if (row.entry == entryUtf8) {
            return row.preset;
        }
    }
    return std::nullopt;
}

}  // namespace tw
