/*
 * Sets only the application name; the display name is left unset.
 */
#include "app/program_name.h"

#include <QCoreApplication>

namespace torvix::app {

void nameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Заказ для ГК КВТ"));
}

}  // namespace torvix::app
