#pragma once

#include "core/ports.h"

namespace torvix::app {

// Messages on standard error, for a batch job started where no display is
// available. Batch jobs ask no questions; a confirmation is declined.
class ConsoleDialogs : public core::Dialogs {
public:
    void message(const QString& text) override;
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    void errorWithDetail(const QString& text, const QString& detail) override;
    bool confirmYesNo(const QString& text) override;
    bool confirmOkCancel(const QString& text) override;
    std::optional<QString> confirmWithComment(const QString& text, const QString& caption) override;
};

}  // namespace torvix::app
