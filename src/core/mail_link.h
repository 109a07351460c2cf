#pragma once

#include <QString>

namespace torvix::core {

// "mailto:%s?subject=%s&body=%s&attach=\"%s\"" with every part percent-encoded,
// so that no text can change what the address says.
QString mailLink(const QString& recipient, const QString& subject, const QString& body,
                 const QString& attachment);

}  // namespace torvix::core
