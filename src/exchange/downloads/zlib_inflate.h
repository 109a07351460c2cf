#pragma once

#include <QString>

// The supplier publishes the catalogue tables as single zlib streams
// ("product.zip", "Comments.zip"), not zip archives.
namespace torvix::exchange {

// Unpacks the stream in the source file into the target. The target is
// replaced only once the whole stream has been read and its check sum
// agrees: a cut or damaged download leaves the table that was there. False
// when the source cannot be read, is not a complete stream, or the target
// cannot be written.
bool inflateFile(const QString& source, const QString& target);

}  // namespace torvix::exchange
