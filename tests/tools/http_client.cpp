#include "http_client.h"

#include <curl/curl.h>

#include <memory>

namespace torvix::test {
namespace {

struct CurlRelease {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeRelease {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

HttpReply perform(CURL* curl, const std::string& url, long timeoutMs) {
    HttpReply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    reply.curlError = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.contentLength = length;
    return reply;
}

}  // namespace

HttpReply postForm(const std::string& url, const std::vector<FormField>& fields, PartEncoding encoding,
                   long timeoutMs) {
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    std::unique_ptr<curl_mime, MimeRelease> form(curl_mime_init(curl.get()));
    for (const FormField& field : fields) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, field.name.c_str());
        curl_mime_data(part, field.value.data(), field.value.size());
        curl_mime_type(part, "text/plain");
        if (encoding == PartEncoding::QuotedPrintable) curl_mime_encoder(part, "quoted-printable");
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, form.get());
    return perform(curl.get(), url, timeoutMs);
}

HttpReply post(const std::string& url) {
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "POST");
    return perform(curl.get(), url, 10000);
}

HttpReply get(const std::string& url, long timeoutMs) {
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    return perform(curl.get(), url, timeoutMs);
}

HttpReply head(const std::string& url) {
    std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    return perform(curl.get(), url, 10000);
}

}  // namespace torvix::test
