#include "exchange/transfer/http_transfer.h"

#include <QTime>

#include "exchange_home.h"

namespace torvix::exchange::test {
namespace {

class HttpTransferTest : public ExchangeFixture {
protected:
    HttpTransferTest() { startServer(); }

    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
};

// What the observer heard, in order.
struct HeardTransfer {
    std::vector<std::int64_t> begun;
    std::int64_t lastProgress = 0;
    int ends = 0;
    TransferObserver observer{[this](std::int64_t expected) { begun.push_back(expected); },
                              [this](std::int64_t bytes) { lastProgress = bytes; }, [this] { ++ends; },
                              nullptr};
};

TEST_F(HttpTransferTest, HeadStatesTheSizeWithoutTheBody) {
    const TransferReply reply = headRequest(url(QStringLiteral("/img/Torvix.exe")));
    EXPECT_FALSE(reply.error) << reply.error->toStdString();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentLength, 12345);
    EXPECT_TRUE(reply.body.isEmpty());
}

TEST_F(HttpTransferTest, GetCollectsTheBodyAndTellsTheObserver) {
    HeardTransfer heard;
    TransferOptions options;
    options.observer = &heard.observer;
    const TransferReply reply = getRequest(url(QStringLiteral("/img/Torvix.exe")), options);
    EXPECT_FALSE(reply.error);
    EXPECT_EQ(reply.body, QByteArray(12345, 'x'));
    EXPECT_EQ(heard.begun, std::vector<std::int64_t>{12345});
    EXPECT_EQ(heard.lastProgress, 12345);
    EXPECT_EQ(heard.ends, 1);
}

TEST_F(HttpTransferTest, MissingFileIsAnErrorWithoutASize) {
    for (const bool head : {true, false}) {
        const QString missing = url(QStringLiteral("/img/NoSuchFile.exe"));
        const TransferReply reply = head ? headRequest(missing) : getRequest(missing);
        EXPECT_TRUE(reply.error) << head;
        EXPECT_EQ(reply.status, 404) << head;
        EXPECT_FALSE(reply.contentLength) << head;
        EXPECT_FALSE(reply.aborted) << head;
    }
}

TEST_F(HttpTransferTest, AbortRequestEndsTheTransfer) {
    TransferObserver observer;
    observer.abortRequested = [] { return true; };
    TransferOptions options;
    options.observer = &observer;
    const TransferReply reply = getRequest(url(QStringLiteral("/img/Torvix.exe")), options);
    EXPECT_TRUE(reply.aborted);
    EXPECT_TRUE(reply.error);
    EXPECT_LT(reply.body.size(), 12345);
}

TEST_F(HttpTransferTest, NobodyListeningIsAnError) {
    TransferOptions options;
    options.connectTimeout = std::chrono::milliseconds(2000);
    const TransferReply reply = getRequest(QStringLiteral("http://127.0.0.1:1/img/Torvix.exe"), options);
    EXPECT_TRUE(reply.error);
    EXPECT_EQ(reply.status, -1);
}

TEST(CacheBusterTest, AddsTheMillisecondsSinceMidnight) {
    EXPECT_EQ(withCacheBuster(QStringLiteral("http://h/img/Actions.d"), QTime(1, 2, 3, 4)),
              QStringLiteral("http://h/img/Actions.d?rndtm=3723004"));
    EXPECT_EQ(withCacheBuster(QStringLiteral("http://h/f.jpg"), QTime(0, 0)),
              QStringLiteral("http://h/f.jpg?rndtm=0"));
}

}  // namespace
}  // namespace torvix::exchange::test
