#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

#include "core/client_settings.h"
#include "core/deploy_settings.h"
#include "exchange/transfer/form.h"
#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Dialogs;
}

namespace torvix::exchange {

// How the windows post a form to the order server: the trimmed reply read
// as UTF-8, as the server's XML answers are; "*" when the server reported an
// error that has been shown; empty when the connection failed (shown as well).
using PostToServer = std::function<QString(const QString& url, const Form& form)>;

// The one way a form reaches the order server. Every request is its own
// transfer; failures and the server's error texts are shown here, so the
// callers only look at what came back.
class ServerClient {
public:
    ServerClient(core::DeploySettings deploy, core::ClientSettings settings, core::Dialogs& dialogs,
                 StepLog log);

    // The address of a script of the order server ("/getUser.php"); with an
    // empty path, the scripts' base with its scheme.
    QString scriptUrl(const QString& path) const;
    struct Answer {
        QByteArray reply;          // as post() returns it
        bool requestSent = false;  // the form went out, even when no answer came back
    };

    // PostToServer, the reply as bytes: plain fields go as Windows-1251 text.
    QByteArray post(const QString& url, const Form& form) const { return postForAnswer(url, form).reply; }
    // The same, telling a lost answer from a request that never went out.
    Answer postForAnswer(const QString& url, const Form& form) const;
    // PostToServer for the windows; it refers to this client, which must outlive it.
    PostToServer poster() const;

    // How long an answer may keep still before the request fails.
    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }

private:
    QByteArray answerOf(const QByteArray& body) const;

    core::DeploySettings deploy_;
    core::ClientSettings settings_;
    core::Dialogs& dialogs_;
    StepLog log_;
    std::chrono::milliseconds readTimeout_{10000};
};

}  // namespace torvix::exchange
