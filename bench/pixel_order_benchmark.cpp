// Reading a pixel order file whose first field never ends: 64 MiB of NUL
// bytes without a delimiter. Only a field's first 5 characters count, so the
// rest is skipped; the goal is to skip it at the speed of memory, not of a
// byte at a time.
//
// - BM_ScanLongField: the field scanner over the bytes in memory.
// - BM_ReadLongFieldFile: the whole reader over the file on disk (page
//   cache), up to its report that the file ends before field 2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "dissolve/pixel_order.h"
#include "dissolve/runtime_error.h"

namespace {

constexpr std::size_t kBytes = std::size_t{64} << 20;

void BM_ScanLongField(benchmark::State& state) {
    const std::string data(kBytes, '\0');
    for (auto _ : state) {
        FieldScanner scanner;
        std::optional<FieldText> field;
        std::string_view left(data);
        while (!left.empty()) left.remove_prefix(scanner.scan(left, field));
        benchmark::DoNotOptimize(scanner.finish());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_ScanLongField)->Unit(benchmark::kMillisecond);

void BM_ReadLongFieldFile(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("pixel_order_benchmark_" + std::to_string(::getpid()) + ".TXT");
    std::ofstream(path, std::ios::binary) << std::string(kBytes, '\0');
    for (auto _ : state) {
        InputFile file = OpenPixelList(path.string());
        try {
            benchmark::DoNotOptimize(ReadPixelOrder(file));
        } catch (const RuntimeError&) {
            // Ends before field 2, as it must.
        }
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_ReadLongFieldFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
