// Throughput of the text conversions on a mixed GBK text of 1 MiB.

#include <benchmark/benchmark.h>

#include "common/text/codecs.hpp"
#include "common/text/display_text.hpp"

namespace {

// Times four conversions on one sample that is built once and kept, so that all of them work on
// the same text. Three take the GBK bytes directly through RunOverSample; the way back from UTF-8
// first converts the sample, outside its timed loop.
const std::string& SampleGbk() {
    static const std::string text = [] {
        const std::string line =
            tw::Utf8ToGbk("百里屠苏|风晴雪|方兰生|襄铃|红玉|欧阳少恭|尹千觞 Lv.60 青玉坛 铁柱观\r\n");
        std::string all;
        // Only whole lines are added, so no two-byte character is cut at the end; the text passes
        // 1,048,576 bytes by less than one line.
        while (all.size() < (1u << 20)) {
            all += line;
        }
        return all;
    }();
    return text;
}

template <typename Convert>
void RunOverSample(benchmark::State& state, Convert convert) {
    const std::string& gbk = SampleGbk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(gbk));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}

void BM_GbkToUtf8(benchmark::State& state) { RunOverSample(state, tw::GbkToUtf8); }
void BM_GbkToBig5Traditional(benchmark::State& state) {
    RunOverSample(state, tw::GbkToBig5Traditional);
}
void BM_GbkToGbkTraditional(benchmark::State& state) {
    RunOverSample(state, tw::GbkToGbkTraditional);
}
void BM_Utf8ToGbk(benchmark::State& state) {
    const std::string utf8 = tw::GbkToUtf8(SampleGbk());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::Utf8ToGbk(utf8));
    }
    // The rate counts UTF-8 input, where a Chinese character takes three bytes instead of two in
    // GBK, so it does not compare directly with the other three.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}

BENCHMARK(BM_GbkToUtf8);
BENCHMARK(BM_GbkToBig5Traditional);
BENCHMARK(BM_GbkToGbkTraditional);
BENCHMARK(BM_Utf8ToGbk);

}  // namespace
