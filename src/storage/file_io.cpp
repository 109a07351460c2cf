/*
 * Reads whole files and replaces them so a crash leaves either the old or the new contents.
 * writeAtomically sends the bytes through writeAndSync into a randomly named sibling from
 * temporaryBeside, which flushes them to the device; it then reads the temporary's write time,
 * renames it over the target and, on POSIX, syncs the parent folder so the rename itself persists.
 * copy reads with readAll and writes through the same path. Every path given as text passes
 * through toPath as UTF-8.
 */
#include "storage/file_io.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "storage/store_error.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace torvix::storage::files {
namespace {

// Both failure points of writeAtomically report the target path, not the temporary name.
std::string writeError(std::string_view path) {
    return "Error writing file " + std::string(path);
}

#if !defined(_WIN32)
bool writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
    // O_TRUNC empties a leftover file of the same name instead of writing over part of it;
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // write may take fewer bytes than asked, so the loop advances until all are out; an
    // interrupted call is retried rather than treated as failure.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // fsync runs only when every byte was written; close runs on every path, and its failure also
    // makes the result false.
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void syncDirectory(const std::filesystem::path& directory) {
    // An empty parent means a bare file name, so the current folder is synced. Failures are
    // ignored here.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#else
bool writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    return std::fclose(file) == 0 && ok;
}

void syncDirectory(const std::filesystem::path&) {}
#endif

}  // namespace

std::filesystem::path toPath(std::string_view utf8) {
    // Going through u8string makes the bytes count as UTF-8 rather than the narrow native
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(toPath(path), ec);
}

std::optional<FileIdentity> identify(std::string_view path) {
    const std::filesystem::path file = toPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    FileIdentity identity;
    // The error_code overloads turn failures into nullopt instead of exceptions.
    identity.size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    identity.written = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return identity;
}

std::optional<std::string> readAll(std::string_view path) {
    // Only a regular file has contents to read: a directory would report a
    // size of no end.
    if (!exists(path)) return std::nullopt;
    std::ifstream in(toPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be read.
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    // One generator per process, seeded once. The lowest nibble is taken first, so a draw ending
    // in 0x3A starts the suffix with "a3".
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    auto value = generator();
    for (int i = 0; i < 8; ++i, value >>= 4) suffix += kDigits[value & 0xF];
    std::filesystem::path temporary = target;
    temporary += suffix;
    return temporary;
}

FileIdentity writeAtomically(std::string_view path, std::string_view bytes) {
    const std::filesystem::path target = toPath(path);
    const std::filesystem::path temporary = temporaryBeside(target);
    if (!writeAndSync(temporary, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw StoreError(writeError(path));
    }
    // Read before the rename, which keeps both: afterwards another program
    // could already have written the target anew.
    std::error_code ec;
    // The size comes from the bytes given, not from the disk.
    const FileIdentity written{bytes.size(), std::filesystem::last_write_time(temporary, ec)};
    // The rename is tried only when the time was read; either failure removes the temporary and
    // leaves the target as it was.
    if (!ec) std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw StoreError(writeError(path));
    }
    // Runs after the rename so the new folder entry is on disk before the call returns.
    syncDirectory(target.parent_path());
    return written;
}

void copy(std::string_view from, std::string_view to) {
    const auto bytes = readAll(from);
    if (!bytes) throw StoreError("Error opening file " + std::string(from));
    // The identity of the copy is not kept.
    writeAtomically(to, *bytes);
}

}  // namespace torvix::storage::files
