#pragma once

#include <QByteArray>
#include <QString>
#include <QTime>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// Plain HEAD and GET requests to the supplier's web and photo servers over
// libcurl, the answer collected in memory. Every request is its own
// transfer; nothing here touches a window, so a worker thread may call it.
namespace torvix::exchange {

// What a window or a worker wants to hear of a running transfer. Every
// member is optional; all are called on the thread that runs the transfer.
struct TransferObserver {
    // The answer's stated size in bytes, -1 when it states none.
    std::function<void(std::int64_t expectedBytes)> begin;
    // Bytes of the answer received so far.
    std::function<void(std::int64_t bytes)> progress;
    std::function<void()> end;
    // Asked while the transfer runs; true ends it at once (reply.aborted).
    std::function<bool()> abortRequested;
};

struct TransferOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // Longest time the answer may keep still before the transfer fails.
    std::chrono::milliseconds readTimeout{30000};
    QString userAgent;                           // empty: none sent
    QString acceptLanguage;                      // empty: none sent
    const TransferObserver* observer = nullptr;  // must outlive the call
};

struct TransferReply {
    long status = -1;  // of the last response; -1 when none arrived
    QByteArray body;
    std::optional<std::int64_t> contentLength;  // as the last response stated it
    QString location;                           // the last response's redirect location
    std::optional<QString> error;               // the transfer's failure, an HTTP error status included
    bool aborted = false;                       // ended by abortRequested
    bool requestSent = false;                   // the request went out, whatever became of the answer
    bool certificateRefused = false;            // HTTPS: the server's certificate did not verify
};

// HEAD: only the stated Content-Length and the status matter.
TransferReply headRequest(const QString& url, const TransferOptions& options = {});
// GET into memory; redirects are followed.
TransferReply getRequest(const QString& url, const TransferOptions& options = {});

// The address with "?rndtm=" and the milliseconds since local midnight, so
// no cache between us and the server answers in the server's stead.
QString withCacheBuster(const QString& url, const QTime& localTime);

}  // namespace torvix::exchange
