#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/data_module.h"
#include "supplier_fixture.h"
#include "test_ports.h"

// A program home made in the test (DATA/ with a small catalogue, FOTO/) whose
// deployment points at the stand-in server on a loopback port, with every
// request the server answered noted as "METHOD /path".
namespace torvix::exchange::test {

// Bytes of a std::string as Qt holds them.
QByteArray bytesOf(const std::string& text);

// A fresh Ed25519 key pair and detached signatures made with it.
class SigningKey {
public:
    SigningKey();
    QString publicKeyHex() const;
    QByteArray signatureOf(const QByteArray& bytes) const;

private:
    std::array<unsigned char, 32> public_{};
    std::array<unsigned char, 64> secret_{};
};

struct CatalogueProduct {
    std::int64_t id = 0;
    QString groupId;  // the photo's size on the server in its first ten characters
};

class DownloadFixture : public ::testing::Test {
protected:
    DownloadFixture();
    ~DownloadFixture() override;

    // The requests the server answered, sorted (the server notes a request
    // after its answer, so a HEAD may be noted after the GET that followed
    // it), waiting a little for the notes of `expected` ones.
    QStringList requests(int expected = 0) const;
    void forgetRequests();
    // A fault of the stand-in server on the next `count` answers.
    void switchFault(const std::string& mode, int count) const;

    // A file of the web server's "/img/" and a photo of its "/FOTO/".
    void publish(const QString& name, const QByteArray& bytes) const;
    void publishPhoto(std::int64_t code, const QByteArray& bytes) const;
    void unpublish(const QString& name) const;
    // product.d of the home.
    void writeCatalogue(const std::vector<CatalogueProduct>& products) const;
    QString photo(std::int64_t code) const;
    // A value of deploy.ini's section "Deploy"; the data module reads it anew.
    void setDeployValue(const QString& key, const QString& value);
    QString dataFile(const QString& name) const { return paths.dataDirectory + name; }

    // Handles events until the condition holds (or 20 s have passed).
    static bool waitFor(const std::function<bool()>& condition);
    // Bytes no compression makes smaller, the same for the same seed.
    static QByteArray noise(int size, unsigned seed = 1);
    // A photo of the given size: JPEG markers around noise.
    static QByteArray jpeg(int size, unsigned seed = 1);

    const QDateTime now{QDate(2026, 3, 10), QTime(15, 30)};
    torvix::test::FixedClock clock{now};
    torvix::test::RecordingDialogs dialogs;
    torvix::test::RecordingShell shell;
    QTemporaryDir home;
    QTemporaryDir supplierDirectory;
    core::ProgramPaths paths;
    QString photoDirectory;
    std::unique_ptr<core::TdmVelmar> dm;

private:
    mutable std::mutex logMutex_;
    QStringList serverLog_;
    std::unique_ptr<torvix::test::RunningServer> running_;
    QByteArray deployText_;
};

}  // namespace torvix::exchange::test
