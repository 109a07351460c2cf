#include "exchange/transfer/hex_utf8.h"

#include "core/win1251_codec.h"

namespace torvix::exchange {

QString HexUtf8(const QString& text) {
    // Through the code page first: the server gets what the tables would hold.
    const QString kept = core::win1251::toQString(core::win1251::fromQString(text));
    return QString::fromLatin1(kept.toUtf8().toHex().toUpper());
}

}  // namespace torvix::exchange
