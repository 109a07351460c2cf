#pragma once

#include "core/ports.h"

// What the benchmarks that drive real windows share: ports that never ask
// and never block, and the application object on Qt's offscreen platform.
namespace torvix::bench {

// Questions are declined (no command that asks runs in a benchmark).
class SilentDialogs : public core::Dialogs {
public:
    void message(const QString&) override {}
    void information(const QString&) override {}
    void warning(const QString&) override {}
    void error(const QString&) override {}
    void errorWithDetail(const QString&, const QString&) override {}
    bool confirmYesNo(const QString&) override { return false; }
    bool confirmOkCancel(const QString&) override { return false; }
    std::optional<QString> confirmWithComment(const QString&, const QString&) override { return {}; }
};

class NoShell : public core::Shell {
public:
    bool openUrl(const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool startDetached(const QString&, const QStringList&) override { return false; }
};

// Makes the one application object, offscreen unless a platform was chosen.
void startOffscreenApplication(const char* programName);

}  // namespace torvix::bench
