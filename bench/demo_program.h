#pragma once

#include <QString>

#include "core/data_module.h"
#include "core/ports.h"
#include "main_window/form_main.h"
#include "window_bench_support.h"

// The main window on a demo home of 100,000 products, offscreen, for the
// benchmarks that drive it.
namespace torvix::bench {

inline constexpr int kDemoProducts = 100000;

// The demo home, made once per process in a temporary folder.
const QString& demoHome();

struct DemoProgram {
    const core::SystemClock clock;
    core::TdmVelmar dm;
    SilentDialogs dialogs;
    NoShell shell;
    main_window::TFormMain window;

    explicit DemoProgram(const QString& home);
    void showPage(int page);
    // One screen of the current grid, drawn as the window would draw it.
    void paintGrid();
};

}  // namespace torvix::bench
