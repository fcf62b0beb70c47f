/*
 * Measures parsing alone: the file is read into memory before the loop, so disk time stays out of
 * the figure.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "catalogue/openngc.h"

using namespace zelvaro;

static std::string ngc_csv() {
    std::ifstream in(ZELVARO_TEST_DATA "/openngc/NGC.csv", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The real OpenNGC file, 3.9 MB and about 14 000 records, parsed whole.
static void BM_ParseOpenNgc(benchmark::State& state) {
    const std::string bytes = ngc_csv();
    // A file that cannot be opened yields an empty string; after this call the loop runs no pass.
    if (bytes.empty()) state.SkipWithError("NGC.csv not found");
    for (auto _ : state) benchmark::DoNotOptimize(parse_openngc(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseOpenNgc)->Unit(benchmark::kMillisecond);
