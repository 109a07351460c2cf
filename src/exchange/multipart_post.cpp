/*
 * Sends one multipart form by POST with libcurl and collects the answer in memory. Each text part
 * is sent quoted-printable, with fixed browser-like headers. Redirects are followed, and an HTTP
 * error status counts as a failure. A progress callback ends the transfer when no byte has moved
 * for readTimeout. Handles are freed by unique_ptr deleters on every return.
 */
#include "exchange/multipart_post.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace torvix::exchange {
namespace {

const char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 6.0; Windows; U; Windows NT 5.1; ru; rv:1.9.0.10) Gecko/2009042316 "
    "Firefox/3.0.10";
const char* const kHeaders[] = {
    "Connection: Keep-Alive",
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
    "Accept-Language: ru,en-us;q=0.7,en;q=0.3",
    "Accept-Charset: utf-8;q=0.7,*;q=0.7",
    // The form goes at once, without waiting for the server's consent.
    "Expect:",
};

// These deleters free the easy handle, the form and the header list on every return path.
struct CurlRelease {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeRelease {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct HeadersRelease {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Returning the full byte count tells libcurl all of it was taken, and any other value would abort
// the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// A read time-out: the transfer ends when no byte went either way for the
// whole time. libcurl's own low-speed check averages over seconds in which
// the form went out, so a server that keeps still after it would not be caught.
struct ReadWatch {
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds timeout;
    Clock::time_point lastMoved = Clock::now();
    curl_off_t received = 0;
    curl_off_t sent = 0;
    bool timedOut = false;
};

// With a 10000 ms timeout, counters that stay unchanged for more than 10 s make this return 1,
// which libcurl treats as an abort.
int watchTransfer(void* watchData, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& watch = *static_cast<ReadWatch*>(watchData);
    const ReadWatch::Clock::time_point now = ReadWatch::Clock::now();
    if (received != watch.received || sent != watch.sent) {
        watch.received = received;
        watch.sent = sent;
        watch.lastMoved = now;
        return 0;
    }
    watch.timedOut = now - watch.lastMoved > watch.timeout;
    return watch.timedOut ? 1 : 0;
}

}  // namespace

MultipartReply postMultipart(const MultipartRequest& request) {
    MultipartReply reply;
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    if (!curl) {
        reply.error = QStringLiteral("libcurl cannot start a transfer");
        return reply;
    }
    std::unique_ptr<curl_mime, MimeRelease> form(curl_mime_init(curl.get()));
    for (const auto& [name, value] : request.parts) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, name.c_str());
        // curl_mime_data copies the bytes, so value need not outlive this loop.
        curl_mime_data(part, value.data(), value.size());
        curl_mime_type(part, "text/plain");
        curl_mime_encoder(part, "quoted-printable");
    }
    curl_slist* list = nullptr;
    // Among the headers, "Expect:" with an empty value removes libcurl's own Expect header.
    for (const char* header : kHeaders) list = curl_slist_append(list, header);
    std::unique_ptr<curl_slist, HeadersRelease> headers(list);

    const std::string url = request.url.toStdString();
    const std::string referer = request.referer.toStdString();
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_REFERER, referer.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // A status of 400 or more makes curl_easy_perform fail, so error is set for it.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // The connect phase waits as long as a read may.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.readTimeout.count()));
    ReadWatch watch{request.readTimeout};
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &watch);
    // NOPROGRESS must be 0 for libcurl to call the transfer callback at all.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // NOSIGNAL keeps libcurl's time-outs from using signals, which matters when the call runs off
    // the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // libcurl reports 0 when no response arrived, stored as -1.
    reply.status = status > 0 ? status : -1;
    // The time-out is checked first so its message replaces libcurl's generic abort text.
    if (watch.timedOut)
        reply.error = QStringLiteral("Read timed out after %1 ms").arg(request.readTimeout.count());
    else if (result != CURLE_OK)
        reply.error = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    return reply;
}

}  // namespace torvix::exchange
