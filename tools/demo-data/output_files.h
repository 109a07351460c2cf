#pragma once

#include <QFile>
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

// UTF-8 lines, each ended by "\n", written as they come so that a large
// catalogue is never held as one text.
class LineFile {
public:
    explicit LineFile(const QString& path);
    void add(const QString& line);
    // Throws std::runtime_error when anything could not be written.
    void finish();

private:
    QFile file_;
};

}  // namespace torvix::demo
