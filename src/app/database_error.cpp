/*
 * Builds the three texts of the start-up database error and shows them in a critical box. The
 * message comes from core::tableErrorMessage for the data directory, and the reason is the
 * exception's text. The details combine the application title, a class label and the reason. The
 * Help button is rewired so that it opens the details over the box.
 */
#include "app/database_error.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/table_error.h"
#include "storage/store_error.h"

namespace torvix::app {
namespace {

// Only StoreError is told apart; any other exception is labelled Exception.
QString className(const std::exception& error) {
    if (dynamic_cast<const storage::StoreError*>(&error)) return QStringLiteral("StoreError");
    return QStringLiteral("Exception");
}

}  // namespace

DatabaseErrorTexts databaseErrorTexts(const QString& dataDirectory, const QString& applicationTitle,
                                      const std::exception& error) {
    return {core::tableErrorMessage(dataDirectory), core::errorReason(error),
            QStringLiteral("В программе %1 произошла ошибка класса %2 с сообщением '%3'.")
                .arg(applicationTitle, className(error), core::errorReason(error))};
}

void showDatabaseError(const DatabaseErrorTexts& texts, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), texts.message,
                    QMessageBox::Ok, parent);
    box.setInformativeText(texts.reason);
    QPushButton* help = box.addButton(QStringLiteral("Справка"), QMessageBox::HelpRole);
    // Help shows the details and leaves the error box open, as a help key would.
    help->disconnect();
    // The lambda captures texts and box by reference; both outlive it, because exec() returns
    // before this function ends.
    QObject::connect(help, &QPushButton::clicked, &box, [&] {
        QMessageBox::information(&box, QApplication::applicationDisplayName(), texts.details);
    });
    box.exec();
}

}  // namespace torvix::app
