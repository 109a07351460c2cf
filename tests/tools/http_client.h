#pragma once

#include <string>
#include <vector>

// A small libcurl client for the tests that talk to the stand-in server:
// one request per call, the answer in memory.
namespace torvix::test {

struct HttpReply {
    long status = 0;
    std::string body;
    long long contentLength = -1;  // as the answer states it; -1 when it does not
    int curlError = 0;             // CURLcode; 0 when the transfer succeeded
};

struct FormField {
    std::string name;
    std::string value;
};

enum class PartEncoding { QuotedPrintable, None };

HttpReply postForm(const std::string& url, const std::vector<FormField>& fields,
                   PartEncoding encoding = PartEncoding::QuotedPrintable, long timeoutMs = 10000);
// A POST without a body, as `curl -X POST URL` sends it (no Content-Length):
// everything in the query.
HttpReply post(const std::string& url);
HttpReply get(const std::string& url, long timeoutMs = 10000);
HttpReply head(const std::string& url);

}  // namespace torvix::test
