/*
 * Declares the Dialogs implementation for the windowed program, whose methods block in modal
 * dialogs.
 */
#pragma once

#include "core/ports.h"

class QWidget;

namespace torvix::app {

// The message boxes of the program: Qt's modal QMessageBox, with Russian
// button texts.
class MessageBoxDialogs : public core::Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void message(const QString& text) override;
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    void errorWithDetail(const QString& text, const QString& detail) override;
    bool confirmYesNo(const QString& text) override;
    bool confirmOkCancel(const QString& text) override;
    std::optional<QString> confirmWithComment(const QString& text, const QString& caption) override;

private:
    // Owner of every dialog shown; it may be null, and it is not owned here.
    QWidget* parent_;
};

}  // namespace torvix::app
