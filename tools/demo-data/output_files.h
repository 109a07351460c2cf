#pragma once

#include <QString>
#include <string_view>

// Plain file output of the generator. Demo files are written without the
// flush to disk of the table saves: thousands of photos would crawl.
namespace torvix::demo {

// Creates the directory and its parents; throws std::runtime_error when it cannot.
void makeDirectory(const QString& path);
// Writes the whole file; throws std::runtime_error naming the file when it cannot.
void writeBytes(const QString& path, std::string_view bytes);
void writeText(const QString& path, const QString& utf8Text);

}  // namespace torvix::demo
