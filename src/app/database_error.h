#pragma once

#include <QString>
#include <exception>

class QWidget;

// The box a start-up that cannot open its tables ends with: an error with the
// table engine's reason below it and a Help button that tells what failed inside.
namespace torvix::app {

struct DatabaseErrorTexts {
    QString message;  // "Не удается открыть одну из таблиц …"
    QString reason;   // the engine's own text
    QString details;  // "В программе … произошла ошибка класса …"
};

DatabaseErrorTexts databaseErrorTexts(const QString& dataDirectory, const QString& applicationTitle,
                                      const std::exception& error);

// Shows the error and its reason with OK and Help; Help shows the details.
void showDatabaseError(const DatabaseErrorTexts& texts, QWidget* parent = nullptr);

}  // namespace torvix::app
