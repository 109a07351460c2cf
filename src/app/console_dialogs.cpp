/*
 * Writes each Dialogs call's text to standard error as one line, encoded with toLocal8Bit. Every
 * confirmation prints its question and declines it: Yes/No and OK/Cancel return false, and the
 * comment prompt returns no comment.
 */
#include "app/console_dialogs.h"

#include <cstdio>

namespace torvix::app {
namespace {

void print(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

}  // namespace

void ConsoleDialogs::message(const QString& text) {
    print(text);
}

void ConsoleDialogs::information(const QString& text) {
    print(text);
}

void ConsoleDialogs::warning(const QString& text) {
    print(text);
}

void ConsoleDialogs::error(const QString& text) {
    print(text);
}

void ConsoleDialogs::errorWithDetail(const QString& text, const QString& detail) {
    // The detail follows the text on its own line.
    print(text + QLatin1Char('\n') + detail);
}

bool ConsoleDialogs::confirmYesNo(const QString& text) {
    print(text);
    return false;
}

bool ConsoleDialogs::confirmOkCancel(const QString& text) {
    print(text);
    return false;
}

std::optional<QString> ConsoleDialogs::confirmWithComment(const QString& text, const QString&) {
    print(text);
    return std::nullopt;
}

}  // namespace torvix::app
