#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What the program's logic asks of the operating system and of the person at
// the screen. Each port has the real implementation beside the windows and a
// test implementation that records and answers from a script.
namespace torvix::core {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text) = 0;  // a plain message box
    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // An error told in the program's own words, with what went wrong below
    // (the table engine's own text, which is English) as its detail.
    virtual void errorWithDetail(const QString& text, const QString& detail) = 0;
    virtual bool confirmYesNo(const QString& text) = 0;
    virtual bool confirmOkCancel(const QString& text) = 0;
    // A question with an empty comment box under a caption; the comment
    // typed, or nothing when declined.
    virtual std::optional<QString> confirmWithComment(const QString& text, const QString& caption) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QString& url) = 0;  // a web or mailto: address
    virtual bool openDocument(const QString& path) = 0;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;  // local time
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace torvix::core
