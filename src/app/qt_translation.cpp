/*
 * Installs Qt's own Russian texts: loads the qtbase translation from a translations folder beside
 * the executable, or else from Qt's installed translations, and installs the first one that loads.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace torvix::app {

bool loadQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const QString& folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    // No folder held the file, so the translator was never installed and is freed here.
    delete translator;
    return false;
}

}  // namespace torvix::app
