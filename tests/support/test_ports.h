#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "core/ports.h"

// Test implementations of the ports: they record what the logic showed or
// asked for and answer from a script, so no modal box ever blocks a test.
namespace torvix::test {

class RecordingDialogs : public core::Dialogs {
public:
    struct Shown {
        QString kind;  // "message", "information", "warning", "error", "yes/no", "ok/cancel", "comment"
        QString text;
        QString detail = {};  // of an error with a detail
    };

    void message(const QString& text) override { shown.push_back({QStringLiteral("message"), text}); }
    void information(const QString& text) override { shown.push_back({QStringLiteral("information"), text}); }
    void warning(const QString& text) override { shown.push_back({QStringLiteral("warning"), text}); }
    void error(const QString& text) override { shown.push_back({QStringLiteral("error"), text}); }
    void errorWithDetail(const QString& text, const QString& detail) override {
        shown.push_back({QStringLiteral("error"), text, detail});
    }
    bool confirmYesNo(const QString& text) override;
    bool confirmOkCancel(const QString& text) override;
    std::optional<QString> confirmWithComment(const QString& text, const QString& caption) override;

    QStringList texts() const;

    std::deque<bool> answers;                     // for the confirmations; none left answers no
    std::deque<std::optional<QString>> comments;  // typed in confirmWithComment; nothing declines
    std::vector<Shown> shown;
    QStringList commentCaptions;
};

class RecordingShell : public core::Shell {
public:
    bool openUrl(const QString& url) override;
    bool openDocument(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

    bool succeeds = true;
    QStringList opened;  // "url:", "document:" or "start:" followed by what
};

class FixedClock : public core::Clock {
public:
    explicit FixedClock(QDateTime fixedTime) : time(std::move(fixedTime)) {}
    QDateTime now() const override { return time; }
    QDateTime time;
};

}  // namespace torvix::test
