#pragma once

#include "core/ports.h"

namespace torvix::platform {

// The desktop's own programs: the browser and mail program for addresses,
// the associated program for a document. Nothing goes through a command
// interpreter: a program is started with its argument list.
class DesktopShell : public core::Shell {
public:
    bool openUrl(const QString& url) override;
    bool openDocument(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace torvix::platform
