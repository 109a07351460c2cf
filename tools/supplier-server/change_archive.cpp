/*
 * Builds the catalogue renewal answer in memory. changeFile lays out the count line, the change
 * lines and the XML tail, each ended by CR LF. zipArchive packs such text as the only member of a
 * zip archive, built wholly inside a growable libzip buffer source, and returns the archive's
 * bytes. Every libzip failure becomes a std::runtime_error that carries libzip's message.
 */
#include "change_archive.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace torvix::supplier {
namespace {

// Formats libzip's message, releases the error structure, then throws.
[[noreturn]] void fail(const char* what, zip_error_t* error) {
    const std::string message = std::string(what) + ": " + zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error(message);
}

// Lets a unique_ptr drop its reference to a libzip source.
struct SourceRelease {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

std::string changeFile(const std::vector<std::string>& changeLines, const std::string& xmlTail) {
    // Two lines "a" and "b" with the tail "<x/>" give "2\r\na\r\nb\r\n<x/>\r\n".
    std::string file = std::to_string(changeLines.size()) + "\r\n";
    for (const std::string& line : changeLines) file += line + "\r\n";
    return file + xmlTail + "\r\n";
}

std::string zipArchive(const std::string& memberName, const std::string& content) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer source. Once the archive is closed, it holds the finished zip.
    std::unique_ptr<zip_source_t, SourceRelease> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) fail("zip buffer", &error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) fail("zip open", &error);
    zip_source_keep(buffer.get());  // the archive releases its reference on close

    // With freep 0, libzip neither copies nor frees `content`. Its bytes are read when the archive
    // closes, which is still inside this call.
    zip_source_t* member = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!member || zip_file_add(archive, memberName.c_str(), member, ZIP_FL_ENC_UTF_8) < 0) {
        const std::string message = zip_strerror(archive);
        // The archive did not take the member, so the member is released here.
        if (member) zip_source_free(member);
        zip_discard(archive);
        throw std::runtime_error("zip add: " + message);
    }
    if (zip_close(archive) < 0) {
        const std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("zip close: " + message);
    }

    zip_stat_t stat;
    // After the close, the buffer source is reopened for reading, and its size is taken to read
    // the whole archive back.
    if (zip_source_open(buffer.get()) < 0 || zip_source_stat(buffer.get(), &stat) < 0)
        throw std::runtime_error("zip read back");
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read != static_cast<zip_int64_t>(stat.size)) throw std::runtime_error("zip read back");
    return bytes;
}

}  // namespace torvix::supplier
