// The data-table reader on any bytes: the chain of table blocks, the table page's tree and the
// text dump of every table (the chosen fields and the all-text dump).

#include <cstddef>
#include <cstdint>
#include <string>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/data_table/data_table_file.hpp"
#include "memory_editor/core/data_table/data_table_tree.hpp"
#include "memory_editor/core/data_table/table_dump.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tw::Game2Catalogs catalogs = tw::LoadGame2Catalogs({});
    const tw::DataTableFile file(std::string(reinterpret_cast<const char*>(data), size));
    const tw::DataTableTree tree(file);
    for (std::size_t table = 0; table < tree.Entries().size(); ++table) {
        (void)tree.NodeText(table, true, catalogs.Get(tw::Game2CatalogKind::TableName));
    }
    tw::DumpFields chosen;
    tw::DumpFields allText;
    allText.allText = true;
    for (const tw::TableBlock& table : file.Tables()) {
        for (const tw::DumpFields* fields : {&chosen, &allText}) {
            tw::TableRowStarts starts;
            std::string buffer;
            (void)tw::AppendTableDump(file, table, starts, *fields, tw::DisplayScript::Simplified,
                                      buffer);
        }
    }
    return 0;
}
