#pragma once

#include <QString>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "exchange/transfer/http_transfer.h"

// One multipart form POST over libcurl, with the headers the order server
// has always been sent, the answer collected in memory.
namespace torvix::exchange {

struct MultipartRequest {
    QString url;
    QString referer;
    // The Accept header; empty: the one every form of the program sends.
    QString accept;
    std::vector<std::pair<std::string, std::string>> parts;  // name and bytes, sent as text parts
    // Longest wait for the connection and for the next bytes of the answer.
    std::chrono::milliseconds readTimeout{10000};
    const TransferObserver* observer = nullptr;  // must outlive the call
};

using MultipartReply = TransferReply;

MultipartReply postMultipart(const MultipartRequest& request);

}  // namespace torvix::exchange
