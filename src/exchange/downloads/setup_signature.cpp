/*
 * Checks a downloaded setup file against its detached Ed25519 signature with libsodium, and words
 * the message shown when the file is not run. The key is checked first, then the signature file,
 * then the setup file. The first failure decides the result, so a missing key reports NoKey
 * whatever the files hold.
 */
#include "exchange/downloads/setup_signature.h"

#include <sodium.h>

#include <QByteArray>
#include <QFile>
#include <cctype>
#include <optional>

namespace torvix::exchange {
namespace {

std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// The key must be exactly 64 hexadecimal digits, which decode to 32 bytes. They are checked before
// fromHex because QByteArray::fromHex skips invalid characters without failing.
std::optional<QByteArray> publicKeyOf(const QString& hex) {
    const QByteArray digits = hex.trimmed().toLatin1();
    if (digits.size() != 2 * crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return QByteArray::fromHex(digits);
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

}  // namespace

SetupSignature checkSetupSignature(const QString& setupFile, const QString& signatureFile,
                                   const QString& publicKeyHex) {
    const std::optional<QByteArray> key = publicKeyOf(publicKeyHex);
    if (!key) return SetupSignature::NoKey;
    const std::optional<QByteArray> signature = readAll(signatureFile);
    if (!signature || signature->size() != crypto_sign_BYTES) return SetupSignature::MissingSignature;
    const std::optional<QByteArray> setup = readAll(setupFile);
    // sodium_init may be called again and again and returns a negative value only when it fails.
    if (!setup || sodium_init() < 0) return SetupSignature::Invalid;
    // The detached check covers the setup file's whole contents and returns 0 only when signature,
    // contents and key all fit.
    const bool valid =
        crypto_sign_verify_detached(bytesOf(*signature), bytesOf(*setup),
                                    static_cast<unsigned long long>(setup->size()), bytesOf(*key)) == 0;
    return valid ? SetupSignature::Valid : SetupSignature::Invalid;
}

// Valid gives an empty string. Each other result puts its reason into a two-line message that
// names the saved setup file.
QString setupNotRunMessage(SetupSignature check, const QString& setupFile) {
    QString reason;
    switch (check) {
        case SetupSignature::Valid:
            return {};
        case SetupSignature::NoKey:
            reason = QStringLiteral("в настройках программы нет ключа для проверки подписи файла");
            break;
        case SetupSignature::MissingSignature:
            reason = QStringLiteral("на сайте нет подписи этого файла");
            break;
        case SetupSignature::Invalid:
            reason = QStringLiteral("подпись файла не совпадает: файл мог быть подменен");
            break;
    }
    return QStringLiteral(
               "Файл обновления программы загружен, но не запущен: %1.\n"
               "Файл сохранен: %2")
        .arg(reason, setupFile);
}

}  // namespace torvix::exchange
