// torvix-screenshots: pictures of the main window's pages on a program home,
// for the README. Runs the real window (under Xvfb or Qt's offscreen
// platform) and saves what it shows.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/message_box_dialogs.h"
#include "catalog/catalogue_grid.h"
#include "catalog/filter_header.h"
#include "catalog/form_main.h"
#include "catalog/shop_window_page.h"
#include "core/data_module.h"
#include "core/program_home.h"
#include "core/text_locale.h"
#include "platform/desktop_shell.h"

namespace {

void settle(int ms) {
    QTimer pause;
    pause.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&pause, &QTimer::timeout, &loop, &QEventLoop::quit);
    pause.start(ms);
    loop.exec();
}

bool save(QWidget& window, const QString& file) {
    settle(300);
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fputs("usage: torvix-screenshots HOME OUTPUT_DIRECTORY\n", stderr);
        return 2;
    }
    using namespace torvix;
    const core::ProgramPaths paths = core::programPathsIn(args[1]);
    const QString output = QDir(args[2]).absolutePath();
    QDir().mkpath(output);
    const core::SystemClock clock;
    core::TdmVelmar dm(paths, clock);
    if (dm.terminationRequested()) {
        std::fprintf(stderr, "no catalogue in %s\n", qPrintable(paths.dataDirectory));
        return 1;
    }
    core::applyTextLocale(QLocale::system());
    app::MessageBoxDialogs dialogs;
    platform::DesktopShell shell;
    catalog::TFormMain window({dm, dialogs, shell, clock}, {});
    window.resize(1280, 860);
    window.show();
    settle(2600);  // the running line starts after the first activation's pause

    bool saved = save(window, output + "/shop-window.png");
    window.PanelFilter->setCurrentIndex(catalog::TFormMain::GeneralPrice);
    saved &= save(window, output + "/price-list.png");
    window.DBGridEhPriceList1->filterHeader()->setExpression(2, QStringLiteral("фильтр"));
    window.applyColumnFilters(catalog::FilterCaller::Grid);
    saved &= save(window, output + "/price-list-filtered.png");
    window.PanelFilter->setCurrentIndex(catalog::TFormMain::OutletPrice);
    saved &= save(window, output + "/outlet.png");
    return saved ? 0 : 1;
}
