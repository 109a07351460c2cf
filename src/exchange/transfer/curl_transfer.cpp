#include "exchange/transfer/curl_transfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>
#include <string_view>

#include "exchange/transfer/trusted_authorities.h"

namespace torvix::exchange::curl {
namespace {

// Time-outs and the observer, looked at by libcurl's callbacks.
struct Watch {
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds readTimeout;
    const TransferObserver* observer = nullptr;
    CURL* handle = nullptr;
    Clock::time_point lastMoved = Clock::now();
    curl_off_t received = 0;
    curl_off_t sent = 0;
    bool begun = false;
    bool timedOut = false;
    bool aborted = false;
    QByteArray* body = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* watchData) {
    static_cast<Watch*>(watchData)->body->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// The empty line that ends a response's headers: the answer's size is
// known now, unless the response only leads on to another address.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* watchData) {
    auto& watch = *static_cast<Watch*>(watchData);
    const std::string_view line(data, size * count);
    if ((line == "\r\n" || line == "\n") && !watch.begun) {
        long status = 0;
        curl_easy_getinfo(watch.handle, CURLINFO_RESPONSE_CODE, &status);
        if (status < 300 || status >= 400) {
            watch.begun = true;
            curl_off_t length = -1;
            curl_easy_getinfo(watch.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (watch.observer && watch.observer->begin) watch.observer->begin(length);
        }
    }
    return size * count;
}

// libcurl's own low-speed check averages over seconds in which a form went
// out, so a server that keeps still after it would not be caught: the
// stillness is measured here.
int watchTransfer(void* watchData, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& watch = *static_cast<Watch*>(watchData);
    if (watch.observer && watch.observer->abortRequested && watch.observer->abortRequested()) {
        watch.aborted = true;
        return 1;
    }
    const Watch::Clock::time_point now = Watch::Clock::now();
    if (received != watch.received || sent != watch.sent) {
        const bool more = received != watch.received;
        watch.received = received;
        watch.sent = sent;
        watch.lastMoved = now;
        if (more && watch.observer && watch.observer->progress) watch.observer->progress(received);
        return 0;
    }
    watch.timedOut = now - watch.lastMoved > watch.readTimeout;
    return watch.timedOut ? 1 : 0;
}

// The deployment's authorities join the system's in the connection's trust store.
CURLcode addTrustedAuthorities(CURL*, void* sslContext, void* fileData) {
    const auto& file = *static_cast<const std::string*>(fileData);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return X509_STORE_load_file(store, file.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

Easy newEasy() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return Easy(curl_easy_init());
}

TransferReply notStarted() {
    TransferReply reply;
    reply.error = QStringLiteral("libcurl cannot start a transfer");
    return reply;
}

TransferReply perform(CURL* handle, std::chrono::milliseconds connectTimeout,
                      std::chrono::milliseconds readTimeout, const TransferObserver* observer) {
    TransferReply reply;
    Watch watch{readTimeout, observer, handle};
    watch.body = &reply.body;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &watch);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &watch);
    const std::string authorities = trustedAuthoritiesFile();
    if (!authorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, addTrustedAuthorities);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &authorities);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (observer && observer->end) observer->end();

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    reply.status = status > 0 ? status : -1;
    long requestBytes = 0;
    curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestBytes);
    reply.requestSent = requestBytes > 0;
    const char* location = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        reply.location = QString::fromUtf8(location);
    reply.aborted = watch.aborted;
    reply.certificateRefused = result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE;
    if (watch.aborted)
        reply.error = QStringLiteral("The transfer was stopped");
    else if (watch.timedOut)
        reply.error = QStringLiteral("Read timed out after %1 ms").arg(readTimeout.count());
    else if (result != CURLE_OK)
        reply.error = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    if (!reply.error) {
        curl_off_t length = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) reply.contentLength = length;
    }
    return reply;
}

}  // namespace torvix::exchange::curl
