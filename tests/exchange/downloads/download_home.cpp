/*
 * Sets up the test home and the signing helper that the download tests share. The fixture
 * constructor lays out DATA/ and FOTO/ in a temporary home and writes a one-product catalogue. It
 * then starts an HTTP server over a temporary supplier directory, writes deploy.ini so that both
 * hosts point at the server's loopback port, and creates the data module. The server's log
 * callback fills serverLog_ under logMutex_, and requests() and forgetRequests() read and clear it
 * from the test thread. publish, publishPhoto and unpublish change what the server answers by
 * editing the supplier directory.
 */
#include "download_home.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <random>
#include <thread>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "http_client.h"
#include "qt_files.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {

using storage::Value;

// Copies the bytes as they are, with no text conversion, so binary zlib output passes through
// unchanged.
QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The static_assert ties the header's array sizes to libsodium's key lengths. sodium_init returns
// 0, or 1 when already initialised, and -1 on failure, hence the check against 0.
SigningKey::SigningKey() {
    static_assert(sizeof(public_) == crypto_sign_PUBLICKEYBYTES &&
                  sizeof(secret_) == crypto_sign_SECRETKEYBYTES);
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(public_.data(), secret_.data());
}

// Lowercase hex from QByteArray::toHex: 64 characters for the 32-byte public key.
QString SigningKey::publicKeyHex() const {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(public_.data()), static_cast<qsizetype>(public_.size()))
            .toHex());
}

// A detached signature is exactly crypto_sign_BYTES long and does not contain the message. The
// length out-parameter is left null because the size is fixed.
QByteArray SigningKey::signatureOf(const QByteArray& bytes) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                         static_cast<unsigned long long>(bytes.size()), secret_.data());
    return signature;
}

// paths and photoDirectory are built from home, which the header declares before them, so the
// temporary directory already exists here.
DownloadFixture::DownloadFixture()
    : paths(core::programPathsIn(home.path())), photoDirectory(home.path() + QStringLiteral("/FOTO/")) {
    // The password store is process-wide, so it is cleared on entry and again in the destructor to
    // keep tests apart.
    storage::TStoreSession::instance().clearPasswords();
    QDir().mkpath(paths.dataDirectory);
    QDir().mkpath(photoDirectory);
    // The group id's first ten characters, "0000003072", make product 101's expected photo size
    // 3072 bytes.
    writeCatalogue({{101, QStringLiteral("000000307201000")}});
    torvix::test::writeSupplierDirectory(supplierDirectory.path().toStdString());

    supplier::ServerOptions options;
    options.supplierDirectory = supplierDirectory.path();
    options.slowReplyDelay = std::chrono::milliseconds(400);
    // The callback runs on the server's threads, which is why every access to serverLog_ takes
    // logMutex_.
    options.log = [this](const std::string& line) {
        const std::lock_guard lock(logMutex_);
        serverLog_ << QString::fromStdString(line);
    };
    running_ = std::make_unique<torvix::test::RunningServer>(std::move(options));
    // The port is the text after the last colon of the server's base URL, so the URL must end in
    // its port number.
    const QString port = QString::fromStdString(running_->url("")).section(QLatin1Char(':'), -1);
    // The text is kept in deployText_ so that setDeployValue can append keys and rewrite the whole
    // file. Lines end in CRLF and the text is Latin-1.
    deployText_ = ("[Deploy]\r\nOrderServerHost=127.0.0.1\r\nOrderServerPort=" + port +
                   "\r\nWebServerHost=127.0.0.1\r\nWebServerPort=" + port + "\r\n")
                      .toLatin1();
    torvix::test::writeBytes(paths.deployFile, deployText_);
    // The data module is created only after deploy.ini is written, so it reads the server's
    // address.
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
    core::ClientSettings settings(paths.configFile);
    // Photos go to the home's FOTO/, and logging goes to paths.logFile, which the tests read back.
    settings.setValue(QStringLiteral("ImagesPath"), photoDirectory);
    settings.setValue(QStringLiteral("LogEnabled"), QStringLiteral("1"));
}

DownloadFixture::~DownloadFixture() {
    // Teardown order: the data module goes before the server it talks to, and the passwords are
    // cleared last.
    dm.reset();
    running_.reset();
    storage::TStoreSession::instance().clearPasswords();
}

// Polls up to 500 times at 10 ms, about 5 s, until at least `expected` requests are found. With 0
// it returns after the first pass. A line whose fourth space-separated word is "->" contributes
// its second and third words joined by a space.
QStringList DownloadFixture::requests(int expected) const {
    QStringList found;
    for (int wait = 0; wait < 500; ++wait) {
        found.clear();
        {
            const std::lock_guard lock(logMutex_);
            for (const QString& line : serverLog_) {
                const QStringList words = line.split(QLatin1Char(' '));
                if (words.size() > 3 && words[3] == QLatin1String("->")) found << words[1] + ' ' + words[2];
            }
        }
        // On timeout the last pass's list is still returned, so a failing comparison shows what
        // did arrive.
        if (found.size() >= expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Sorting removes the dependence on the order in which the server noted its answers.
    found.sort();
    return found;
}

// Called before each case so that requests() reports only that case's traffic.
void DownloadFixture::forgetRequests() {
    const std::lock_guard lock(logMutex_);
    serverLog_.clear();
}

// Posts the mode and count to the server's control endpoint. ASSERT_EQ in a void function ends
// only this function, not the test.
void DownloadFixture::switchFault(const std::string& mode, int count) const {
    const torvix::test::HttpReply reply =
        torvix::test::post(running_->url("/control/fault?mode=" + mode + "&count=" + std::to_string(count)));
    ASSERT_EQ(reply.status, 200) << reply.body;
}

// A file written to img/ of the supplier directory is served as /img/<name>.
void DownloadFixture::publish(const QString& name, const QByteArray& bytes) const {
    torvix::test::writeBytes(supplierDirectory.path() + QStringLiteral("/img/") + name, bytes);
}

// On the server the photo is named with lowercase "f", while photo() builds the local name with
// uppercase "F".
void DownloadFixture::publishPhoto(std::int64_t code, const QByteArray& bytes) const {
    torvix::test::writeBytes(supplierDirectory.path() + QStringLiteral("/FOTO/f%1.jpg").arg(code), bytes);
}

void DownloadFixture::unpublish(const QString& name) const {
    QFile::remove(supplierDirectory.path() + QStringLiteral("/img/") + name);
}

// Replaces product.d as a whole. Every product gets the same name, stored as Windows-1251 bytes;
// only the id and group id vary.
void DownloadFixture::writeCatalogue(const std::vector<CatalogueProduct>& products) const {
    storage::TStoreTable table;
    table.fieldDefs = core::schemas::catalogue();
    table.open();
    for (const CatalogueProduct& p : products) {
        table.append();
        table.SetFields("PRODUCTID;NAMEPRODUCT;GROUPID",
                        {Value{p.id}, Value{core::win1251::fromQString(QStringLiteral("Товар"))},
                         Value{core::win1251::fromQString(p.groupId)}});
        table.post();
    }
    table.SaveToFile(dataFile(QStringLiteral("product.d")).toStdString());
}

// Keys accumulate in deployText_ across calls. The data module is recreated so that it reads the
// rewritten file.
void DownloadFixture::setDeployValue(const QString& key, const QString& value) {
    deployText_ += (key + '=' + value + "\r\n").toLatin1();
    torvix::test::writeBytes(paths.deployFile, deployText_);
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
}

QString DownloadFixture::photo(std::int64_t code) const {
    return photoDirectory + QStringLiteral("F%1.jpg").arg(code);
}

// Handles events in slices of at most 20 ms for up to 20000 ms. The last call reports the state
// after the final pass.
bool DownloadFixture::waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A fresh mt19937 per call makes the same size and seed give the same bytes. Each byte is the low
// byte of one 32-bit output.
QByteArray DownloadFixture::noise(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Overwrites the first two bytes with FF D8, the JPEG start-of-image marker, so the size stays
// exactly `size` and jpeg(3072) is 3072 bytes.
QByteArray DownloadFixture::jpeg(int size, unsigned seed) {
    QByteArray bytes = noise(size, seed);
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    return bytes;
}

}  // namespace torvix::exchange::test
