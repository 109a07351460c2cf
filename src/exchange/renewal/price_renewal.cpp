/*
 * Runs the download half of a price renewal against the server. RenewPriceOrder posts the form
 * built by renewalForm through GetHTTP. GetHTTP sends a multipart request, reports progress
 * through progressObserver and shows connection or server errors. When asked, it also saves and
 * unpacks the reply so the change file lands in the data directory. Only a non-blank result lets
 * RenewPriceOrder0 merge that file. GetHTTP clears aborted_, and the observer reads it to stop
 * progress updates and answer the transfer's abort question.
 */
#include "exchange/renewal/price_renewal.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/win1251_codec.h"
#include "exchange/renewal/server_archive.h"
#include "exchange/transfer/multipart_post.h"
#include "exchange/transfer/reply_text.h"
#include "exchange/transfer/server_address.h"

namespace torvix::exchange {
namespace {

// A reply whose decoded text contains this is treated as a failure, and its text is shown to the
// user.
const QString kErrorMarker = QStringLiteral(":ERROR:");
// GetHTTP's result on success; any non-blank result lets RenewPriceOrder continue.
const QString kSucceeded = QStringLiteral("!!!");
// Used as the progress maximum when the transfer announces no size.
constexpr int kUnknownSize = 2000000;

}  // namespace

// Uses the default locale, without group separators and with two decimals. For example, 1536 bytes
// per second give 1.5 KB/s, shown as "Скорость доступа 1.50 Кб/с" where the locale's decimal point
// is a full stop.
QString speedText(double kilobytesPerSecond) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Скорость доступа ") + locale.toString(kilobytesPerSecond, 'f', 2) +
           QStringLiteral(" Кб/с");
}

PriceRenewal::PriceRenewal(core::TdmVelmar& dm, core::Dialogs& dialogs, StepLog log)
    : dm_(dm), dialogs_(dialogs), log_(std::move(log)) {}

Form PriceRenewal::renewalForm(std::int64_t productId) const {
    const core::CustomerContext& customer = dm_.customer();
    // A customer of type 3 is sent by its trimmed account text; every other type is sent by its
    // numeric idPok.
    const QString customerField =
        customer.type == 3 ? customer.account.trimmed() : QString::number(customer.idPok);
    return {{QStringLiteral("ID_POST"), QStringLiteral("1")},
            {QStringLiteral("ID_POK"), customerField},
            {QStringLiteral("ID_ACCOUNT"), QString::number(dm_.settings().klientId())},
            {QStringLiteral("TVRKD"), QString::number(productId)},
            {QStringLiteral("LOGIN"), customer.login.trimmed()},
            {QStringLiteral("DATAPRICE"), QStringLiteral("0")},
            {QStringLiteral("XNMOL"), QStringLiteral("1")},
            {QStringLiteral("VER"), QLatin1String(kVersion)}};
}

std::optional<RenewalOutcome> PriceRenewal::RenewPriceOrder(std::int64_t productId) {
    log_.write(QStringLiteral("00:RenewPriceOrder"));
    const QString result =
        GetHTTP(scriptUrl(dm_.deploy(), QStringLiteral("/getPrice.php")), renewalForm(productId), true);
    log_.write(QStringLiteral("11:RenewPriceOrder"));
    // A blank result covers a failed connection, a server error and a failed unpack, each already
    // reported inside GetHTTP, so nothing is merged.
    if (result.trimmed().isEmpty()) return std::nullopt;
    return RenewPriceOrder0();
}

TransferObserver PriceRenewal::progressObserver(QElapsedTimer& started) {
    TransferObserver observer;
    // started lives in GetHTTP and is captured by reference, so these callbacks are valid only
    // while GetHTTP's transfer runs; begin restarts the timer when the transfer starts.
    observer.begin = [this, &started](std::int64_t expected) {
        started.start();
        if (display_.progressMaximum)
            display_.progressMaximum(expected > 0 ? static_cast<int>(expected) : kUnknownSize);
    };
    observer.progress = [this, &started](std::int64_t bytes) {
        if (aborted_) return;
        // Speed is bytes received divided by elapsed seconds; for example, 204800 bytes after 2000
        // ms give 100 KB/s.
        const double seconds = static_cast<double>(started.elapsed()) / 1000.0;
        // The seconds > 0 check keeps the speed division from running before any time has passed.
        if (seconds > 0 && display_.smallStatus)
            display_.smallStatus(speedText(static_cast<double>(bytes) / 1024.0 / seconds));
        if (display_.progressPosition) display_.progressPosition(static_cast<int>(bytes));
    };
    observer.end = [this] {
        if (display_.progressPosition) display_.progressPosition(0);
    };
    // Asked at every step of the transfer, also while the server keeps still:
    // the window repaints and "Прервать" can be pressed.
    observer.abortRequested = [this] {
        if (display_.processEvents) display_.processEvents();
        return aborted_;
    };
    return observer;
}

QString PriceRenewal::GetHTTP(const QString& url, const Form& form, bool unpack) {
    // Cleared for each request so an earlier abort does not stop this transfer.
    aborted_ = false;
    QElapsedTimer started;
    const TransferObserver observer = progressObserver(started);
    MultipartRequest request;
    request.url = url;  // the user's port setting is not applied to this request
    request.referer = serverBase(dm_.deploy());
    request.accept =
        QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8");
    request.readTimeout = kReadTimeout;
    request.observer = &observer;
    for (const auto& [name, value] : form)
        request.parts.emplace_back(name.toStdString(), core::win1251::fromQString(value));

    log_.write(QStringLiteral("0:GetHTTP ") + url);
    const MultipartReply reply = postMultipart(request);
    if (reply.error || reply.aborted) {
        const QString detail = QString::number(reply.status) + QStringLiteral(". ") +
                               reply.error.value_or(QStringLiteral("Aborted")) + QStringLiteral(". ") +
                               reply.location;
        log_.write(QStringLiteral("1:GetHTTP ") + detail);
        // An abort the user asked for is logged but not shown as a connection error.
        if (!aborted_) dialogs_.message(QStringLiteral("Подключение к серверу не доступно ! ") + detail);
        return {};
    }

    QString text = core::win1251::toQString(reply.body.toStdString());
    if (isErrorPage(reply.body)) {
        log_.write(QStringLiteral("2:GetHTTP "));
        // A recognised error page is turned into a marked message, so it is reported the same way
        // as the server's own errors.
        text = QStringLiteral(":ERROR:Подключение не доступно !");
    }
    const qsizetype marker = text.indexOf(kErrorMarker);
    if (marker >= 0) {
        // Only a text that opens with the marker is in the code page.
        if (marker > 0) text = QString::fromUtf8(reply.body);
        log_.write(QStringLiteral("3:GetHTTP ") + text);
        // The shown text starts one character after the marker's position; for example,
        // ":ERROR:Нет" is shown as "ERROR:Нет".
        dialogs_.message(text.mid(text.indexOf(kErrorMarker) + 1));
        return {};
    }
    // Unpacking happens only when the caller asks; otherwise the marker-free reply already counts
    // as success.
    if (unpack && !unpackReply(reply.body)) return {};
    return kSucceeded;
}

bool PriceRenewal::unpackReply(const QByteArray& body) {
    if (display_.smallStatus) display_.smallStatus(QStringLiteral("Обработка архива ..."));
    log_.write(QStringLiteral("4:GetHTTP "));
    const QString directory = dm_.paths().dataDirectory;
    const QString zipFile = directory + QStringLiteral("tmpdwnld.zip");
    // A change file left by an earlier renewal must never be merged again.
    QFile::remove(directory + QLatin1String(kChangeFile));
    QSaveFile saved(zipFile);
    // QSaveFile writes to a temporary file and moves it into place only on commit, so a short
    // write leaves no partial archive.
    if (!saved.open(QIODevice::WriteOnly) || saved.write(body) != body.size() || !saved.commit()) {
        dialogs_.message(QStringLiteral("Не удалось сохранить ответ сервера: ") + saved.errorString());
        return false;
    }
    const UnpackedArchive unpacked = unpackMember(zipFile, QLatin1String(kChangeFile), directory);
    // The archive is deleted whether or not unpacking succeeded.
    QFile::remove(zipFile);
    log_.write(QStringLiteral("5:GetHTTP"));
    // Names the unpacker refused are only logged; they do not fail the renewal.
    for (const QString& name : unpacked.refused) log_.write(QStringLiteral("5:GetHTTP refused ") + name);
    if (unpacked.error) {
        dialogs_.message(QStringLiteral("Архив сервера не прочитан, прайс не обновлен: ") + *unpacked.error);
        return false;
    }
    return true;
}

}  // namespace torvix::exchange
