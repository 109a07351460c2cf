#include "exchange/transfer/http_transfer.h"

#include <string>

#include "exchange/transfer/curl_transfer.h"

namespace torvix::exchange {
namespace {

TransferReply request(const QString& url, const TransferOptions& options, bool headOnly) {
    curl::Easy handle = curl::newEasy();
    if (!handle) return curl::notStarted();
    const std::string address = url.toStdString();
    const std::string agent = options.userAgent.toStdString();
    const QByteArray language = QStringLiteral("Accept-Language: %1").arg(options.acceptLanguage).toUtf8();
    curl::Headers headers;
    if (!options.acceptLanguage.isEmpty()) headers.reset(curl_slist_append(nullptr, language.constData()));
    CURL* c = handle.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    if (headOnly) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    return curl::perform(c, options.connectTimeout, options.readTimeout, options.observer);
}

}  // namespace

TransferReply headRequest(const QString& url, const TransferOptions& options) {
    return request(url, options, true);
}

TransferReply getRequest(const QString& url, const TransferOptions& options) {
    return request(url, options, false);
}

QString withCacheBuster(const QString& url, const QTime& localTime) {
    return url + QStringLiteral("?rndtm=") + QString::number(localTime.msecsSinceStartOfDay());
}

}  // namespace torvix::exchange
