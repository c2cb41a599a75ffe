/*
 * Drives the table page: loads a file, shows the selected row and writes dumps. Loading fills the
 * file, the tree and the per-table row starts together, and showing a row then goes from its start
 * offset through decoding to the grid. The decoded row is kept, because both a redraw after a
 * settings change and a single-row dump work from it. Dump text gathers in a buffer that outlives
 * each call, and the file is written from that whole buffer.
 */
#include "memory_editor/core/data_table/data_table_viewer.hpp"

#include <algorithm>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "common/text/hex.hpp"
#include "common/text/number.hpp"

namespace tw {

std::filesystem::path DumpFilePath(std::string_view boxTextGbk) {
    std::string utf8 = GbkToUtf8(boxTextGbk);
#if !defined(_WIN32)
    // Done on the UTF-8 text: in GBK the second byte of a character can equal a backslash, and
    // replacing it there would corrupt the name.
    std::ranges::replace(utf8, '\\', '/');
#endif
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void DataTableViewer::Notice(const std::string& text) {
    (void)m_context.feedback.Notice(Utf8ToGbk(text));
}

void DataTableViewer::LoadDataTableFile(const std::optional<std::filesystem::path>& chosen) {
    // A tree that already has tables blocks a second load, while a file that gave none leaves the
    // page free to try another.
    if (m_tree.Empty() && chosen) {
        const std::u8string name = chosen->u8string();
        boxes.filePath = Utf8ToGbk(std::string(name.begin(), name.end()));
        DataTableFileRead read = ReadDataTableFile(*chosen);
        if (!read.file) {
            Notice(read.problem);
        } else {
            m_file = std::move(read.file);
            m_tree = DataTableTree(*m_file);
            // Must be sized before the loop below, since ShowTableRow indexes it by table number.
            m_rowStarts.assign(m_tree.Entries().size(), TableRowStarts());
            // Each table's first row is shown in turn; the last one stays on the page.
            for (std::size_t table = 0; table < m_tree.Entries().size(); ++table) {
                const bool hasRows = m_tree.Entries()[table].block.rowCount > 0;
                // A table without rows is selected by its own node, row 0, and is not shown, so
                // the offset box and grid keep what the table before it left there.
                m_selected = TableTreeNode{table, hasRows ? 1u : 0u};
                if (hasRows) {
                    ShowTableRow(*m_selected);
                }
            }
            if (!m_file->Problem().empty()) {
                Notice(m_file->Problem());
            }
        }
    }
    m_context.feedback.PromptSound(1);
}

void DataTableViewer::SettingsChanged() {
    // The grid's texts are in the display script; the tree's are made when shown.
    m_grid =
        MakeRecordGrid(m_shownRow, LeadingInt(boxes.rowHeightUnit), m_context.Settings().script);
}

// The sound is kept out of ShowTableRow so that loading, which calls it once per table, sounds
// only once at its end.
void DataTableViewer::SelectNode(TableTreeNode node) {
    ShowTableRow(node);
    m_context.feedback.PromptSound(1);
}

void DataTableViewer::ShowTableRow(TableTreeNode node) {
    if (!m_file || node.table >= m_tree.Entries().size()) {
        return;
    }
    const TableBlock& block = m_tree.Entries()[node.table].block;
    if (node.row > block.rowCount) {
        return;
    }
    // Set only after the range checks, so a node that does not exist leaves the old selection in
    // place.
    m_selected = node;
    // A table node changes only the offset box; the grid and the decoded row stay those of the row
    // shown before.
    if (node.row == 0) {
        boxes.offset = IntToHex(static_cast<std::int32_t>(block.offset), false);
        return;
    }
    const RowStart start = m_rowStarts[node.table].Start(*m_file, block, node.row);
    if (!start.problem.empty()) {
        // Drops the previous row, so its values cannot appear under the new selection.
        m_shownRow = TableRow();
        m_shownRow.problem = start.problem;  // a dump of this row writes nothing
        m_grid = MakeRecordGrid(m_shownRow, LeadingInt(boxes.rowHeightUnit),
                                m_context.Settings().script);
        Notice(start.problem);
        return;
    }
    boxes.offset = IntToHex(static_cast<std::int32_t>(start.offset), false);
    DecodeTableRow(*m_file, block, start.offset, m_shownRow);
    m_grid =
        MakeRecordGrid(m_shownRow, LeadingInt(boxes.rowHeightUnit), m_context.Settings().script);
    if (!m_shownRow.problem.empty()) {
        // Adds the row number to the message. The problem staying non-empty also makes
        // WriteTableDump refuse this row, although the grid shows the part that was decoded.
        m_shownRow.problem = "row " + std::to_string(node.row) + ", " + m_shownRow.problem;
        Notice(m_shownRow.problem);
    }
}

DumpFields DataTableViewer::CurrentDumpFields() const {
    DumpFields fields;
    for (std::size_t i = 0; i < fields.numbers.size(); ++i) {
        fields.numbers[i] = LeadingInt(boxes.fieldNumbers[i]);
    }
    fields.allText = boxes.allText;
    fields.separator = boxes.separator;
    return fields;
}

void DataTableViewer::WriteTableDump() {
    if (!m_file || !m_selected) {
        m_context.feedback.PromptSound(1);
        return;
    }
    const MemoryEditorSettings& settings = m_context.Settings();
    const DumpFields fields = CurrentDumpFields();
    if (m_selected->row == 0) {
        const TableBlock& block = m_tree.Entries()[m_selected->table].block;
        // A table dump starts afresh, while the single-row branch below appends: dumping row 3 and
        // then row 5 writes a file with both lines. Clearing before the question means that a
        // refusal also empties the buffer.
        m_dumpBuffer.clear();
        // 2000 rows pass without a question and 2001 ask; the && keeps the notice from appearing
        // for smaller tables.
        if (block.rowCount >= kTableDumpQuestionRows &&
            !m_context.feedback.Notice(Utf8ToGbk("子项目已经超过2000，速度可能很慢，确定？"))) {
            m_context.feedback.PromptSound(1);
            return;
        }
        const std::string problem = AppendTableDump(*m_file, block, m_rowStarts[m_selected->table],
                                                    fields, settings.script, m_dumpBuffer);
        if (!problem.empty()) {
            // Half a table in the file could pass for the whole: nothing is written.
            Notice(problem);
            m_context.feedback.PromptSound(1);
            return;
        }
    } else if (m_shownRow.problem.empty()) {
        AppendDumpLine(m_shownRow, fields, settings.script, m_dumpBuffer);
    } else {
        Notice(m_shownRow.problem);
        m_context.feedback.PromptSound(1);
        return;
    }
    if (settings.outputItemCodes) {
        m_context.feedback.Output(m_dumpBuffer);
    }
    // The default is put into the box itself, so the user sees where the dump went and later dumps
    // reuse it.
    if (boxes.dumpPath.empty()) {
        boxes.dumpPath = Utf8ToGbk(kDefaultDumpPath);
    }
    const std::filesystem::path path = DumpFilePath(boxes.dumpPath);
    if (const std::string error = WriteFileAtomically(path, m_dumpBuffer).error(); !error.empty()) {
        Notice(error);
    }
    m_context.feedback.PromptSound(1);
}

// Changes only the number boxes; the separator and the all-text choice stay, and the numbers take
// effect when CurrentDumpFields next reads the boxes.
void DataTableViewer::ChooseFieldPreset(FieldPreset preset) {
    const std::array<std::int32_t, 5> numbers = FieldPresetNumbers(preset);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        boxes.fieldNumbers[i] = std::to_string(numbers[i]);
    }
    m_context.feedback.PromptSound(1);
}

std::string DataTableViewer::NodeText(std::size_t table) const {
    const MemoryEditorSettings& settings = m_context.Settings();
    return MemoryEditorDisplayText(
               settings.script,
               m_tree.NodeText(table, settings.builtInNames,
                               m_context.catalogs.Get(Game2CatalogKind::TableName)))
        .bytes;
}

}  // namespace tw
