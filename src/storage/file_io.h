#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file writes. Paths are UTF-8.
namespace torvix::storage::files {

std::filesystem::path toPath(std::string_view utf8);
bool exists(std::string_view path);

// What tells one state of a file from another: its size and the time it was
// last written (to the file system's resolution).
struct FileIdentity {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;

    bool operator==(const FileIdentity&) const = default;
};

// Nothing when the path is not a regular file.
std::optional<FileIdentity> identify(std::string_view path);

// The whole file, or nothing when it is not a regular file or cannot be read.
std::optional<std::string> readAll(std::string_view path);

// A name for a temporary file beside the target: its name, ".tmp-" and
// eight random hexadecimal digits.
std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// Writes the bytes to a temporary file beside the target, flushes it to disk
// and renames it over the target, so the target is either the old or the new
// file, never a mix. Throws StoreError when it fails; the target is untouched.
// Returns the identity of the file written.
FileIdentity writeAtomically(std::string_view path, std::string_view bytes);

// Copies a file over another (also atomically); throws StoreError on failure.
void copy(std::string_view from, std::string_view to);

}  // namespace torvix::storage::files
