/*
 * Makes the demo home once per process and opens the main window on a home offscreen. demoHome
 * generates the demo in a static temporary directory on its first call. showPage switches the
 * price tab, and paintGrid renders the visible grid into a pixmap so that layout and drawing
 * actually run.
 */
#include "demo_program.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include "catalog/price_list/catalogue_grid.h"
#include "demo_data.h"

namespace torvix::bench {

const QString& demoHome() {
    static QTemporaryDir home;
    // The lambda runs only on the first call, so later callers reuse the files already generated.
    static const bool made = [] {
        demo::DemoOptions options;
        options.home = home.path();
        options.products = kDemoProducts;
        options.now = QDateTime::currentDateTime();
        demo::generateDemo(options);
        return true;
    }();
    (void)made;
    static const QString path = home.path();
    return path;
}

DemoProgram::DemoProgram(const QString& home)
    : dm(core::programPathsIn(home), clock), window({dm, dialogs, shell, clock}, {}) {
    window.resize(1280, 860);
    window.show();
    // Lets the show and first layout events run before anything is timed.
    QCoreApplication::processEvents();
}

void DemoProgram::showPage(int page) {
    window.findChild<QTabWidget*>(QStringLiteral("PanelFilter"))->setCurrentIndex(page);
    paintGrid();
}

void DemoProgram::paintGrid() {
    QWidget* viewport = window.currentGrid()->viewport();
    QPixmap screen(viewport->size());
    viewport->render(&screen);
}

}  // namespace torvix::bench
