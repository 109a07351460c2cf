/*
 * Builds the user's error texts: a fixed message naming the data directory, and the reason from an
 * exception's what(), read as UTF-8 or, when it is not valid UTF-8, as Windows-1251.
 */
#include "core/table_error.h"

#include <QStringDecoder>

#include "core/win1251_codec.h"

namespace torvix::core {

QString tableErrorMessage(const QString& dataDirectory) {
    return QStringLiteral(
               "Не удается открыть одну из таблиц базы данных, которые должны находиться в каталоге '%1'.")
        .arg(dataDirectory);
}

QString errorReason(const std::exception& error) {
    const QByteArray bytes(error.what());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 byte switches the whole text to Windows-1251; mixed encodings are not
    // decoded piece by piece.
    return utf8.hasError() ? win1251::toQString(bytes.toStdString()) : text;
}

}  // namespace torvix::core
