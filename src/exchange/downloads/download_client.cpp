/*
 * Builds the transfer options the downloads share from fixed header values and time-outs; no
 * observer is attached here, so callers that want progress add their own.
 */
#include "exchange/downloads/download_client.h"

namespace torvix::exchange {

TransferOptions downloadClientOptions() {
    TransferOptions options;
    options.connectTimeout = std::chrono::milliseconds(10000);
    options.readTimeout = std::chrono::milliseconds(30000);
    options.userAgent = QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)");
    options.acceptLanguage = QStringLiteral("ru");
    return options;
}

}  // namespace torvix::exchange
