#include "exchange/renewal/renewal_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "qt_files.h"
#include "renewal_fixture.h"

namespace torvix::exchange::test {
namespace {

// The renewal window offscreen over the stand-in server; what the main
// window would be told is noted from the window's signals.
class RenewalWindowTest : public RenewalFixture {
protected:
    TForm3& window() {
        if (!window_) {
            window_ = std::make_unique<TForm3>(RenewalWindowServices{*dm, dialogs, clock});
            QObject::connect(window_.get(), &TForm3::priceGridShown,
                             [this](bool visible) { gridShown << visible; });
            QObject::connect(window_.get(), &TForm3::catalogueGridsEnabled, [this](bool enabled) {
                gridsEnabled << enabled;
                if (!enabled) textsWhileCopying = {window_->Label1->text(), window_->Button1->isVisible()};
            });
            QObject::connect(window_.get(), &TForm3::catalogueNotesRenewed, [this] { ++notesRenewed; });
            QObject::connect(window_.get(), &TForm3::catalogueRenewed,
                             [this](const RenewalOutcome& outcome) { renewed.push_back(outcome); });
            // A window that would never close ends the test instead of hanging it.
            QTimer::singleShot(20000, window_.get(), [this] { window_->reject(); });
        }
        return *window_;
    }

    QList<bool> gridShown;
    QList<bool> gridsEnabled;
    std::pair<QString, bool> textsWhileCopying;
    int notesRenewed = 0;
    std::vector<RenewalOutcome> renewed;

private:
    std::unique_ptr<TForm3> window_;
};

TEST_F(RenewalWindowTest, PromotionsOnlyAtStart) {
    torvix::test::writeBytes(supplierDirectory.filePath(QStringLiteral("img/Akcii.txt")), "news");
    startStandIn();
    window().renewPromotions();

    EXPECT_EQ(window().windowTitle(), QStringLiteral("Torvix 2.0.5"));
    EXPECT_TRUE(window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window().Label1->text(), QStringLiteral("Проверка обновлений..."));
    EXPECT_EQ(window().result(), QDialog::Rejected);
    EXPECT_FALSE(window().busy());
    EXPECT_EQ(gridShown, (QList<bool>{false, true}));
    EXPECT_EQ(notesRenewed, 1);
    EXPECT_TRUE(renewed.empty());
    const QStringList requests = requestedPaths(3);
    EXPECT_FALSE(requests.contains(QStringLiteral("/Torvix/getPrice.php")))
        << requests.join(' ').toStdString();
    EXPECT_TRUE(logText().contains(QLatin1String("0:LogStart")));
}

TEST_F(RenewalWindowTest, RenewalAfterThePromotions) {
    startStandIn();
    window().renewCatalogue(0);

    ASSERT_EQ(renewed.size(), 1u) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(renewed[0].counts.inserted, 1);
    EXPECT_EQ(window().ProgressBar1->maximum(), 3) << "the change file's count of lines";
    EXPECT_TRUE(requestedPaths(3).contains(QStringLiteral("/Torvix/getPrice.php")));
}

TEST_F(RenewalWindowTest, PrervatStopsASilentServerQuietly) {
    supplier::ServerOptions options;
    options.slowReplyDelay = std::chrono::milliseconds(3000);
    startStandIn(options);
    const QByteArray catalogue = torvix::test::readBytes(dataFile("product.d"));
    switchFault("slow");
    QTimer::singleShot(300, &window(), [this] { window().Button1->click(); });

    window().renewCatalogue(0);

    EXPECT_EQ(window().Tag, TForm3::Mode::Aborted);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(renewed.empty());
    EXPECT_EQ(torvix::test::readBytes(dataFile("product.d")), catalogue);
}

TEST_F(RenewalWindowTest, OutletLayoutCopy) {
    EXPECT_TRUE(window().copyIntoOutletLayout());

    EXPECT_EQ(textsWhileCopying, std::make_pair(QStringLiteral("Подготовка таблицы..."), false));
    EXPECT_EQ(gridsEnabled, (QList<bool>{false, true}));
    EXPECT_EQ(window().Label1->text(), QStringLiteral("Проверка обновлений..."));
    EXPECT_FALSE(window().Button1->isHidden());
    EXPECT_EQ(window().Tag, TForm3::Mode::Renewal);
    EXPECT_FALSE(window().busy());
    EXPECT_EQ(setting("IsFieldOutlet"), QStringLiteral("1"));
    EXPECT_EQ(readCatalogue(dataFile("product_0.d")).size(), 2u);
}

}  // namespace
}  // namespace torvix::exchange::test
