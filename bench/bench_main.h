#pragma once

#include <functional>

namespace torvix::bench {

// Each benchmark program registers its benchmarks here, in report order;
// bench_main.cpp runs them.
void registerBenchmarks();

// Work done once every benchmark has run, before the program ends, in the
// reverse order it was given: what must go before the exit handlers run
// (the application object, whose input devices Qt's own globals outlive
// only that long).
void atBenchmarksEnd(std::function<void()> work);

}  // namespace torvix::bench
