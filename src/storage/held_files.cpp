/*
 * Keeps one process-wide list of which cursor holds which file. note replaces older entries for
 * the same cursor or path and stores the file's identity and the cursor's revision; find returns
 * the cursor only while it is alive, unchanged since then, and the file on disk still has that
 * identity.
 */
#include "storage/held_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace torvix::storage {

HeldFiles& HeldFiles::instance() {
    static HeldFiles files;
    return files;
}

std::string HeldFiles::normalPath(std::string_view path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(files::toPath(path), ec);
    // When the absolute path cannot be formed, the text given is used, so only the same text finds
    // the entry.
    return ec ? std::string(path) : absolute.lexically_normal().string();
}

void HeldFiles::note(const std::shared_ptr<TStoreCursor>& cursor, std::string_view path,
                     files::FileIdentity identity) {
    std::string normal = normalPath(path);
    // A cursor holds one file at a time, and a file is held by its latest copy.
    std::erase_if(copies_, [&](const Copy& copy) {
        const auto held = copy.cursor.lock();
        // Entries whose cursor has gone are dropped as well.
        return held == nullptr || held == cursor || copy.path == normal;
    });
    // The password is kept only for an enciphered cursor.
    copies_.push_back({cursor, std::move(normal), identity, cursor->revision(),
                       cursor->encrypted ? cursor->password : std::string()});
}

std::optional<HeldFiles::Held> HeldFiles::find(std::string_view path) const {
    const std::string normal = normalPath(path);
    const auto copy =
        std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.path == normal; });
    if (copy == copies_.end()) return std::nullopt;
    auto cursor = copy->cursor.lock();
    // A different revision means the table changed after it matched the file.
    if (cursor == nullptr || cursor->revision() != copy->revision) return std::nullopt;
    // A file that is gone gives nullopt, which never equals the stored identity.
    if (files::identify(path) != copy->identity) return std::nullopt;
    return Held{std::move(cursor), copy->password};
}

}  // namespace torvix::storage
