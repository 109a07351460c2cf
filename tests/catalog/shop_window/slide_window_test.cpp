// The slide window: what it shows for a product, its layout, closing, and
// the one-at-a-time rule.
#include "catalog/shop_window/slide_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "catalog/shop_window/slide_window_layout.h"
#include "shop_window_test_home.h"

namespace torvix::catalog {
namespace {

// Each test opens slides with a null parent and reads the result through openSlide(), which
// returns the single open slide or nullptr.
class SlideWindowTest : public ::testing::Test {
protected:
    // Product 1 has a photo and a comment, product 2 only a comment, product 3 neither, and
    // product 4 a photo file whose bytes are not a picture. writeComments builds the data module
    // and with it home.descriptions, which show() dereferences.
    void SetUp() override {
        home.writeCatalogue({{1, QStringLiteral("Фильтр")}});
        home.writeComments({{1, QStringLiteral("Масляный фильтр")}, {2, QStringLiteral("Щётка 600 мм")}});
        home.writePhoto(1, test::jpegPicture(400, 300));
        home.writePhoto(4, "damaged");
    }
    // Only one slide may be open at a time, so whatever a test left open is deleted here; deleting
    // nullptr does nothing.
    void TearDown() override { delete openSlide(); }

    bool show(std::int64_t code) {
        return showSlide(code, QStringLiteral("Фильтр масляный"), home.photos, *home.descriptions,
                         home.dialogs, nullptr);
    }

    // openSlide() is dereferenced directly, so this helper must only be called while a slide is
    // open.
    static QWidget* panel() { return openSlide()->findChild<QWidget*>(QStringLiteral("slideDescription")); }

    test::ShopWindowHome home;
};

TEST_F(SlideWindowTest, APhotoWithADescriptionBesideIt) {
    ASSERT_TRUE(show(1));
    QWidget* slide = openSlide();
    ASSERT_NE(slide, nullptr);
    // The title is the given name, two spaces, and then the code in brackets.
    EXPECT_EQ(slide->windowTitle(), QStringLiteral("Фильтр масляный  [1]"));
    EXPECT_TRUE(slide->windowFlags() & Qt::Tool);
    EXPECT_TRUE(slide->isMaximized());
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->width(), 203);
    // The 203-pixel panel ends at the window's right edge.
    EXPECT_EQ(panel()->geometry().right(), slide->width() - 1);
    const auto* logo = slide->findChild<QLabel*>(QStringLiteral("slideLogo"));
    ASSERT_TRUE(logo->isVisible());
    // The logo's corner on the photo's, which fills the room beside the panel in proportion.
    const SlideLayout layout = slideLayoutFor(slide->size(), {400, 300}, true);
    EXPECT_EQ(logo->geometry().bottomRight(), layout.photo.bottomRight());
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(SlideWindowTest, ADescriptionWithoutPhotoFillsTheWindow) {
    ASSERT_TRUE(show(2));
    QWidget* slide = openSlide();
    // Without a photo, the panel starts 5 pixels in and fills the rest of the width, as in the
    // layout case at the end.
    EXPECT_EQ(panel()->width(), slide->width() - 5);
    EXPECT_FALSE(slide->findChild<QLabel*>(QStringLiteral("slideLogo"))->isVisible());
}

TEST_F(SlideWindowTest, NeitherPhotoNorDescriptionOpensNothingAndSaysNothing) {
    EXPECT_FALSE(show(3));
    EXPECT_EQ(openSlide(), nullptr);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(SlideWindowTest, ADamagedPhotoIsReported) {
    EXPECT_FALSE(show(4));
    EXPECT_EQ(openSlide(), nullptr);
    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].kind, QStringLiteral("information"));
    // The message names the photo's file, F followed by the code and .jpg, inside the photo
    // folder.
    EXPECT_EQ(home.dialogs.shown[0].text, QStringLiteral("Воспроизвести слайд ") + home.photoFolder() +
                                              QStringLiteral("/F4.jpg не удалось."));
}

TEST_F(SlideWindowTest, OneAtATimeAndAnyKeyClosesIt) {
    ASSERT_TRUE(show(1));
    QPointer<QWidget> first = openSlide();
    // While a slide is open, another show returns false and the open slide stays.
    EXPECT_FALSE(show(2)) << "a slide is open";
    EXPECT_EQ(openSlide(), first);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(first, &key);
    // Closing deletes the slide later, so posted DeferredDelete events are delivered before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing destroys it";
    EXPECT_TRUE(show(2));

    // A mouse press closes the slide just as a key does.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QPointer<QWidget> second = openSlide();
    QCoreApplication::sendEvent(second, &click);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST(SlideLayout, PanelBesideThePhotoOrFillingTheWindow) {
    // 1003 − 203 leaves 800 pixels, and the 400 × 300 photo doubled to 800 × 600 fills that room
    // exactly.
    const SlideLayout both = slideLayoutFor({1003, 600}, {400, 300}, true);
    EXPECT_EQ(both.panel, QRect(800, 0, 203, 600));
    EXPECT_EQ(both.photo, QRect(0, 0, 800, 600)) << "stretched in proportion into the room left";
    // With no panel, a 300 × 600 photo already fits the 600-pixel height and is centred: (1000 −
    // 300) / 2 = 350.
    const SlideLayout tall = slideLayoutFor({1000, 600}, {300, 600}, false);
    EXPECT_FALSE(tall.panelVisible);
    EXPECT_EQ(tall.photo, QRect(350, 0, 300, 600));
    const SlideLayout text = slideLayoutFor({1000, 600}, {}, true);
    EXPECT_FALSE(text.photoVisible);
    EXPECT_EQ(text.panel, QRect(5, 0, 995, 600));
    // The logo takes the photo's bottom-right corner: 350 + 300 − 78 = 572 and 600 − 24 = 576.
    EXPECT_EQ(slideLogoPlacement(QRect(350, 0, 300, 600), {78, 24}), QRect(572, 576, 78, 24));
}

}  // namespace
}  // namespace torvix::catalog
