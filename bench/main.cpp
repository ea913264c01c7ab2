// Micro-benchmarks of the hot paths. Cases live beside this file, one file a subject, each registered
// with BENCHMARK(); this file only starts the library with the project's command-line manners.
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void PrintHelp() {
    std::printf(
        "fracas-bench: times the engine's hot paths.\n"
        "Usage: fracas-bench [--benchmark_filter=REGEX] [other Google Benchmark flags]\n\n");
    benchmark::PrintDefaultHelp();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv, PrintHelp);
    // The library leaves what it does not know in argv; each is refused on a line of its own.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
