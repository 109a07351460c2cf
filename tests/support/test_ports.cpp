#include "test_ports.h"

namespace torvix::test {

bool RecordingDialogs::confirmYesNo(const QString& text) {
    shown.push_back({QStringLiteral("yes/no"), text});
    // When the script runs out, the answer is no.
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool RecordingDialogs::confirmOkCancel(const QString& text) {
    shown.push_back({QStringLiteral("ok/cancel"), text});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> RecordingDialogs::confirmWithComment(const QString& text, const QString& caption) {
    shown.push_back({QStringLiteral("comment"), text});
    // The caption is kept separately because Shown has no field for it.
    commentCaptions.push_back(caption);
    // An empty queue declines, just as a queued nullopt does.
    if (comments.empty()) return std::nullopt;
    // Taken apart, not copied whole: GCC 12 warns that a copied optional<QString> may be uninitialised.
    const bool typed = comments.front().has_value();
    const QString comment = comments.front().value_or(QString());
    comments.pop_front();
    if (!typed) return std::nullopt;
    return comment;
}

QStringList RecordingDialogs::texts() const {
    QStringList result;
    // Texts come in the order they were shown, across all kinds.
    for (const Shown& s : shown) result << s.text;
    return result;
}

bool RecordingShell::openUrl(const QString& url) {
    opened << QStringLiteral("url:") + url;
    return succeeds;
}

bool RecordingShell::openDocument(const QString& path) {
    opened << QStringLiteral("document:") + path;
    return succeeds;
}

bool RecordingShell::startDetached(const QString& program, const QStringList& arguments) {
    // Arguments are joined with single spaces. With no arguments the record still ends in a space,
    // as in "start:prog ".
    opened << QStringLiteral("start:") + program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    return succeeds;
}

}  // namespace torvix::test
