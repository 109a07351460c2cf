#pragma once

namespace torvix::bench {

// Each benchmark program registers its benchmarks here, in report order;
// bench_main.cpp runs them.
void registerBenchmarks();

}  // namespace torvix::bench
