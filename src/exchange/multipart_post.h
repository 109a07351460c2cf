#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One multipart form POST over libcurl, with the headers the order server
// has always been sent, the answer collected in memory.
namespace torvix::exchange {

struct MultipartRequest {
    QString url;
    QString referer;
    std::vector<std::pair<std::string, std::string>> parts;  // name and bytes, sent as text parts
    // Longest wait for the next bytes of the answer.
    std::chrono::milliseconds readTimeout{10000};
};

struct MultipartReply {
    long status = -1;  // of the last response; -1 when none arrived
    QByteArray body;
    std::optional<QString> error;  // the transfer's failure, an HTTP error status included
};

MultipartReply postMultipart(const MultipartRequest& request);

}  // namespace torvix::exchange
