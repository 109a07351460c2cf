// Qt's own texts speak Russian once the program has loaded Qt's translation.
#include "app/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "qt_printers.h"

namespace torvix::app {
namespace {

// The test fails rather than skips when the translation cannot be loaded. The button texts then
// come from Qt's own translation, not from the program's strings.
TEST(QtTranslation, StandardButtonsOfARealMessageBoxSpeakRussian) {
    ASSERT_TRUE(loadQtTranslation()) << "Qt's Russian translation (qtbase_ru.qm) is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Заказ"), QStringLiteral("Сохранить заказ ?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Close);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Да");  // Alt+Д presses it
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(box.button(QMessageBox::Close)->text(), "Закрыть");

    // Button boxes take their standard texts from the same translation as message boxes.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Сохранить");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), "Открыть");
}

}  // namespace
}  // namespace torvix::app
