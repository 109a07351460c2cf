#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "exchange/transfer/http_transfer.h"

// What every libcurl transfer of the program shares: starting libcurl once,
// the time-outs, the observer, collecting the answer. Internal to the
// exchange; the callers see http_transfer.h and multipart_post.h.
namespace torvix::exchange::curl {

struct EasyRelease {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyRelease>;

struct HeadersRelease {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Headers = std::unique_ptr<curl_slist, HeadersRelease>;

// A new handle, libcurl started once for the whole program (safe from any
// thread); nullptr when libcurl cannot make one.
Easy newEasy();

// Runs the prepared handle to its end: redirects followed, the answer
// collected in memory, the connection time-out and the read time-out (no
// byte either way for that long) applied, the observer told.
TransferReply perform(CURL* handle, std::chrono::milliseconds connectTimeout,
                      std::chrono::milliseconds readTimeout, const TransferObserver* observer);

// The reply of a transfer that could not even start.
TransferReply notStarted();

}  // namespace torvix::exchange::curl
