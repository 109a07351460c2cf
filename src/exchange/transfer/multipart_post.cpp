/*
 * Sends one form as a multipart POST: each name and value pair becomes a text part, the fixed
 * header list and user agent go with it, and curl::perform runs the transfer with the request's
 * one timeout for both connecting and reading. The form and the header list are held in locals
 * until perform returns, because the easy handle points at them during the transfer.
 */
#include "exchange/transfer/multipart_post.h"

#include <memory>

#include "exchange/transfer/curl_transfer.h"

namespace torvix::exchange {
namespace {

const char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 6.0; Windows; U; Windows NT 5.1; ru; rv:1.9.0.10) Gecko/2009042316 "
    "Firefox/3.0.10";
const char kAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const char* const kHeaders[] = {
    "Connection: Keep-Alive",
    "Accept-Language: ru,en-us;q=0.7,en;q=0.3",
    "Accept-Charset: utf-8;q=0.7,*;q=0.7",
    // The form goes at once, without waiting for the server's consent.
    "Expect:",
};

struct MimeRelease {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

}  // namespace

MultipartReply postMultipart(const MultipartRequest& request) {
    curl::Easy curl = curl::newEasy();
    // When no easy handle could be made, nothing was sent, and the reply comes from
    // curl::notStarted.
    if (!curl) return curl::notStarted();
    std::unique_ptr<curl_mime, MimeRelease> form(curl_mime_init(curl.get()));
    for (const auto& [name, value] : request.parts) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, name.c_str());
        // The value's bytes go with their size, so an embedded zero byte does not cut a part
        // short; quoted-printable keeps bytes above 0x7F, such as Windows-1251 letters, in 7-bit
        // form.
        curl_mime_data(part, value.data(), value.size());
        curl_mime_type(part, "text/plain");
        curl_mime_encoder(part, "quoted-printable");
    }
    const QByteArray accept =
        "Accept: " + (request.accept.isEmpty() ? QByteArray(kAccept) : request.accept.toUtf8());
    curl_slist* list = curl_slist_append(nullptr, accept.constData());
    for (const char* header : kHeaders) list = curl_slist_append(list, header);
    const curl::Headers headers(list);

    const std::string url = request.url.toStdString();
    const std::string referer = request.referer.toStdString();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_REFERER, referer.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    return curl::perform(c, request.readTimeout, request.readTimeout, request.observer);
}

}  // namespace torvix::exchange
