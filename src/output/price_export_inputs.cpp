/*
 * Builds the price export's inputs from the application's data: the supplier's contact lines
 * converted to Windows-1251, and a file's modification time to the minute.
 */
#include "output/price_export_inputs.h"

#include <QDateTime>
#include <QFileInfo>

#include "core/deploy_settings.h"
#include "core/win1251_codec.h"

namespace torvix::output {

SupplierLines supplierLinesOf(const core::DeploySettings& deploy) {
    SupplierLines lines;
    // Only entries 2 to 4 are taken; the company and business lines keep the defaults of
    // SupplierLines.
    lines.postalAddress = core::win1251::fromQString(deploy.supplierLines[2]);
    lines.telephones = core::win1251::fromQString(deploy.supplierLines[3]);
    lines.webSite = core::win1251::fromQString(deploy.supplierLines[4]);
    return lines;
}

FileTime modificationTimeOf(const QString& file) {
    // lastModified gives local time; seconds are dropped.
    const QDateTime time = QFileInfo(file).lastModified();
    return {time.date().year(), time.date().month(), time.date().day(), time.time().hour(),
            time.time().minute()};
}

}  // namespace torvix::output
