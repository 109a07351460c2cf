#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_io.h"
#include "storage/store_cursor.h"

namespace torvix::storage {

// The table files whose records an open table holds exactly as they stand
// on disk: what a table loaded from a file, or last saved to it, while it has
// not changed since. A query over such a file uses those records instead of
// reading and decoding the file again; a file written by anyone else since
// no longer matches and is read anew. Used from the thread that owns the
// tables, as the rest of the engine.
class HeldFiles {
public:
    static HeldFiles& instance();

    // The cursor holds the live records of the file at `path`, which had
    // `identity` when they were read or written.
    void note(const std::shared_ptr<TStoreCursor>& cursor, std::string_view path,
              files::FileIdentity identity);

    struct Held {
        std::shared_ptr<const TStoreCursor> records;
        std::string password;  // what the file is enciphered with; empty when it is not
    };

    // The records of the file at `path` when an open table holds them
    // unchanged and the file is as it was then; else nothing.
    std::optional<Held> find(std::string_view path) const;

private:
    struct Copy {
        std::weak_ptr<TStoreCursor> cursor;
        std::string path;  // absolute and normal
        files::FileIdentity identity;
        std::uint64_t revision = 0;  // the cursor's revision when it matched the file
        std::string password;
    };

    HeldFiles() = default;
    static std::string normalPath(std::string_view path);

    std::vector<Copy> copies_;
};

}  // namespace torvix::storage
