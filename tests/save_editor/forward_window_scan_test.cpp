// The marker scans' forward window search gives ReadText's windows and FindText's answers at
// every position, whichever order the positions are asked in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_editor/core/forward_window_scan.hpp"

namespace tw {
namespace {

using namespace std::string_literals;

struct ScanCase {
    const char* label;
    std::string bytes;
    FilePos windowBytes;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.label;
}

const std::vector<std::string_view> kTexts{"60RP", "RP", "\xB0\xA1", ""};

// Every position from before the file to past its end, then the same ones with steps back.
std::vector<FilePos> Positions(FilePos size) {
    std::vector<FilePos> positions;
    for (FilePos pos = -2; pos <= size + 1; ++pos) {
        positions.push_back(pos);
    }
    for (FilePos pos = size; pos >= 0; pos -= 3) {
        positions.push_back(pos);
        positions.push_back(pos / 2);
    }
    return positions;
}

class ForwardWindowScanAnswers : public testing::TestWithParam<ScanCase> {};

TEST_P(ForwardWindowScanAnswers, MatchReadTextAndFindText) {
    const SaveBytes file(GetParam().bytes);
    const FilePos windowBytes = GetParam().windowBytes;
    ForwardWindowScan scan(file, windowBytes, kTexts);
    for (const FilePos pos : Positions(file.Size())) {
        const std::string_view window = file.ReadText(pos, windowBytes);
        ASSERT_EQ(scan.Window(pos), window) << "at " << pos;
        for (std::size_t k = 0; k < kTexts.size(); ++k) {
            ASSERT_EQ(scan.Find(pos, k), FindText(window, kTexts[k]))
                << "at " << pos << ", text " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardWindowScanAnswers,
    testing::Values(ScanCase{"plain_text", "ab60RPcd60RPef", 100},
                    ScanCase{"window_shorter_than_text", "ab60RPcd", 3},
                    ScanCase{"text_across_a_nul", "ab60\0RP60RP"s, 100},
                    ScanCase{"text_across_an_eof_byte", "ab60\x1ARP60RP"s, 7},
                    // The marker's bytes inside a GBK pair are no hit; a high byte before a 0x00
                    // cuts only when that 0x00 lies in the window.
                    ScanCase{"marker_inside_a_gbk_pair",
                             "x\xB6"
                             "60RP\xB0\xA1RP"s,
                             100},
                    ScanCase{"high_byte_before_nul", "ab\xB0\0cd\xB0\0"s, 3},
                    ScanCase{"high_byte_at_window_end",
                             "abcdef\xB0\0"
                             "60RP"s,
                             7},
                    ScanCase{"lore_window", "\xB0\xA1\xB0\xA1RPx60RP\0\0\xB0\xA1"s, 7},
                    ScanCase{"no_window", "60RP", 0}, ScanCase{"empty_file", "", 100}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tw
