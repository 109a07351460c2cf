/*
 * Builds a mailto address from a recipient, subject, body and attachment path, percent-encoding
 * each part so that characters such as "&", "?" or "#" stay inside their own parameter.
 */
#include "core/mail_link.h"

#include <QUrl>

namespace torvix::core {
namespace {

QString encoded(const QString& text, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

}  // namespace

QString mailLink(const QString& recipient, const QString& subject, const QString& body,
                 const QString& attachment) {
    // Only "@" stays unencoded in the recipient; the attachment is wrapped in double quotes, which
    // are then encoded as %22.
    return QStringLiteral("mailto:") + encoded(recipient, "@") + QStringLiteral("?subject=") +
           encoded(subject) + QStringLiteral("&body=") + encoded(body) + QStringLiteral("&attach=") +
           encoded(QLatin1Char('"') + attachment + QLatin1Char('"'));
}

}  // namespace torvix::core
