/*
 * Provides main for the benchmark programs. It registers the program's benchmarks, runs them and
 * shuts the library down. It then runs the end-of-run work queued through atBenchmarksEnd, newest
 * first.
 */
#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace torvix::bench {
namespace {

std::vector<std::function<void()>>& endWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

}  // namespace

void atBenchmarksEnd(std::function<void()> work) {
    endWork().push_back(std::move(work));
}

}  // namespace torvix::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    torvix::bench::registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& work = torvix::bench::endWork();
    // Taking items from the back runs them in the reverse order they were queued, and all of them
    // run before main returns.
    while (!work.empty()) {
        work.back()();
        work.pop_back();
    }
    return 0;
}
