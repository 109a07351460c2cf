#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/field_def.h"
#include "storage/store_cursor.h"

// Reading and writing whole table images. docs/table-format.md describes the bytes.
namespace torvix::storage::image {

struct LoadOptions {
    // Keeps the records read before a damaged part instead of failing.
    bool partialOpen = false;
    // Stops after the descriptors (and the password check): fields only.
    bool headerOnly = false;
    // Receives the percentage of records read each time it changes.
    std::function<void(int percent)> progress;
    // Decides for each well-formed record whether it is kept; with it, fewer
    // records than declared is not an error.
    std::function<bool(const TStoreCursor& cursor, const unsigned char* record)> accept;
    // Finds the password that opens a protected image's key block, leaving the
    // block deciphered; false when none does.
    std::function<bool(unsigned char (&keyBlock)[kKeyBlockSize], std::string& password)> resolvePassword;
};

struct LoadResult {
    std::unique_ptr<TStoreCursor> cursor;  // null when the load failed
    std::string message;                   // why it failed, or why a partial open stopped early
};

LoadResult load(std::string image, const LoadOptions& options);

// The image of a record store; a non-empty cursor password protects it with a
// new data key.
std::string write(TStoreCursor& cursor, const std::function<void(int percent)>& progress = {});

// The image of an empty plain table with the given fields.
std::string emptyImage(const std::vector<FieldDef>& definitions);

}  // namespace torvix::storage::image
