// The photo and description boxes under the catalogue.
#include "catalog/shop_window/product_info_boxes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include "catalog/shop_window/product_info_description_box.h"
#include "catalog/shop_window/product_info_photo_box.h"
#include "shop_window_test_home.h"

namespace torvix::catalog {
namespace {

class ProductInfoBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Product 1 has a valid photo and a description, 2 a description only, and 3 a damaged
        // photo and no description, so each branch of showProduct is reached.
        home.writeCatalogue({{1, QStringLiteral("Фильтр")}});
        home.writeComments({{1, QStringLiteral("Масляный фильтр для дизельных двигателей")},
                            {2, QStringLiteral("Щётка 600 мм")}});
        home.writePhoto(1, test::jpegPicture(90, 120));
        home.writePhoto(3, "damaged");
    }

    test::ShopWindowHome home;
    ProductPhotoBox photoBox;
    ProductDescriptionBox descriptionBox;
};

TEST_F(ProductInfoBoxesTest, ShowsThePhotoAndDescriptionOfAProductAndClearsForCodeZero) {
    // The boxes draw on the photo folder and description index of the test home and update the two
    // boxes of the fixture.
    ProductInfoBoxes boxes(home.photos, *home.descriptions, photoBox, descriptionBox);
    struct Case {
        std::int64_t code;
        QSize picture;
        QString description;
    };
    const Case cases[] = {
        {1, {90, 120}, QStringLiteral("Масляный фильтр для дизельных двигателей")},
        {2, {}, QStringLiteral("Щётка 600 мм")},  // no photo file
        {3, {}, QString()},                       // a damaged photo, no description
        {1, {90, 120}, QStringLiteral("Масляный фильтр для дизельных двигателей")},
        {0, {}, QString()},
    };
    const auto* caption = photoBox.findChild<QLabel*>(QStringLiteral("photoCaption"));
    ASSERT_NE(caption, nullptr);
    // Before any product is shown, the caption already reads "Нет фотографии".
    EXPECT_EQ(caption->text(), QStringLiteral("Нет фотографии"));
    for (const Case& c : cases) {
        boxes.showProduct(c.code);
        // An empty size stands for no picture, and the caption is expected to be visible exactly
        // when there is none.
        EXPECT_EQ(photoBox.picture().isNull() ? QSize() : photoBox.picture().size(), c.picture) << c.code;
        EXPECT_EQ(caption->isVisibleTo(&photoBox), c.picture.isEmpty()) << c.code;
        EXPECT_EQ(descriptionBox.toPlainText(), c.description) << c.code;
    }
    EXPECT_TRUE(descriptionBox.isReadOnly());
}

TEST_F(ProductInfoBoxesTest, TheRefreshLabelAsksForTheDownloadADoubleClickForTheSlide) {
    auto* label = photoBox.findChild<QLabel*>(QStringLiteral("refreshPhotoLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("F3 - Обновить"));
    QSignalSpy refresh(&photoBox, &ProductPhotoBox::refreshPhotoRequested);
    QSignalSpy slide(&photoBox, &ProductPhotoBox::slideRequested);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A press alone on the refresh label is enough to request the download. No release is sent.
    QCoreApplication::sendEvent(label, &press);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    // The double click goes to the photo box itself, not to the label, and asks for the slide.
    QCoreApplication::sendEvent(&photoBox, &doubleClick);
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(slide.count(), 1);
}

}  // namespace
}  // namespace torvix::catalog
