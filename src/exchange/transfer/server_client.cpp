/*
 * Posts forms to the order server through postMultipart and turns the outcome into what the
 * windows expect. Field values are converted to Windows-1251, the user's "Port" setting is applied
 * to the address, and the referer is the scripts' base without a scheme. A failed transfer is
 * logged and shown and yields an empty reply. A received body goes through answerOf, which shows
 * the server's error texts and returns "*" for them, and otherwise returns the trimmed bytes.
 */
#include "exchange/transfer/server_client.h"

#include "core/ports.h"
#include "core/win1251_codec.h"
#include "exchange/transfer/multipart_post.h"
#include "exchange/transfer/reply_text.h"
#include "exchange/transfer/server_address.h"

namespace torvix::exchange {
namespace {

const QString kErrorMarker = QStringLiteral(":ERROR:");
const QByteArray kErrorShown = QByteArrayLiteral("*");
const QString kCertificateRefused = QStringLiteral(
    "\n\nСервер не подтвердил свою подлинность: его сертификат не прошёл проверку, поэтому ничего не "
    "отправлено. Сообщите об этом поставщику.");

}  // namespace

ServerClient::ServerClient(core::DeploySettings deploy, core::ClientSettings settings, core::Dialogs& dialogs,
                           StepLog log)
    : deploy_(std::move(deploy)), settings_(std::move(settings)), dialogs_(dialogs), log_(std::move(log)) {}

QString ServerClient::scriptUrl(const QString& path) const {
    return exchange::scriptUrl(deploy_, path);
}

PostToServer ServerClient::poster() const {
    return [this](const QString& url, const Form& form) { return QString::fromUtf8(post(url, form)); };
}

ServerClient::Answer ServerClient::postForAnswer(const QString& url, const Form& form) const {
    MultipartRequest request;
    // With no "Port" setting, the default 0 leaves the address unchanged.
    request.url = withPortSetting(url, settings_.integer(QStringLiteral("Port"), 0));
    request.referer = serverBase(deploy_);
    request.readTimeout = readTimeout_;
    for (const auto& [name, value] : form)
        request.parts.emplace_back(name.toStdString(), core::win1251::fromQString(value));

    const MultipartReply reply = postMultipart(request);
    if (reply.error) {
        // When no response arrived at all, the status is -1, so the text reads "-1. " followed by
        // the error.
        const QString detail = QString::number(reply.status) + QStringLiteral(". ") + *reply.error;
        log_.write(QStringLiteral("0001:GetHTTP ") + detail);
        dialogs_.message(QStringLiteral("Подключение к серверу не доступно !") + detail +
                         (reply.certificateRefused ? kCertificateRefused : QString()));
        return {{}, reply.requestSent};
    }
    return {answerOf(reply.body), true};
}

QByteArray ServerClient::answerOf(const QByteArray& body) const {
    QString text = core::win1251::toQString(std::string_view(body.constData(), body.size()));
    // A web server's or a proxy's page, not an answer of the script.
    if (isErrorPage(body)) text = QStringLiteral(":ERROR:Подключение не доступно !");
    // For an error page, the text was replaced above, which puts the marker at position 0, so the
    // page is shown as a connection failure and "*" is returned.
    const qsizetype at = text.indexOf(kErrorMarker);
    if (at < 0) return trimmedReply(body);
    // Only a text that opens with the marker is in the code page; anything
    // before it means the server wrote UTF-8.
    if (at > 0) text = QString::fromUtf8(body);
    log_.write(QStringLiteral("0002:GetHTTP ") + text);
    // Only the marker's leading colon is dropped: the user sees "ERROR:" and the server's text
    // after it.
    dialogs_.message(text.mid(text.indexOf(kErrorMarker) + 1));
    return kErrorShown;
}

}  // namespace torvix::exchange
