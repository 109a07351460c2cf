#include "exchange/submission/order_document.h"

namespace torvix::exchange {
namespace {

bool fitsXml(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 ? u != 0xFFFE && u != 0xFFFF : u == '\t' || u == '\n' || u == '\r';
}

QString xmlCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (fitsXml(c)) kept += c;
    return kept;
}

QString attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") +
           xmlCharacters(value).toHtmlEscaped() + QLatin1Char('"');
}

// "]]>" would end the section early: its ">" goes into the next section.
QString cdata(const QString& text) {
    QString content = xmlCharacters(text);
    content.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + content + QStringLiteral("]]>");
}

}  // namespace

QString orderDocument(const std::vector<OrderDocumentLine>& lines) {
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><document><STRORDER>");
    for (const OrderDocumentLine& line : lines) {
        document += QStringLiteral("<ORDERSTR") + attribute("IDD", line.idd) +
                    attribute("PID", line.productId) + attribute("KOL", line.quantity) +
                    attribute("TIP", line.type) + attribute("CENA", line.price) + QLatin1Char('>') +
                    cdata(line.comment) + QStringLiteral("</ORDERSTR>");
    }
    return document + QStringLiteral("</STRORDER></document>");
}

}  // namespace torvix::exchange
