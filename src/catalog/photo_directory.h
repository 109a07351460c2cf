#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <unordered_set>

// The folder of product photos ("ImagesPath"): a product's photo is the file
// "F<code>.jpg" in it. Whether a product has one is asked for every drawn
// row and, with the photo filter, for every product, so the folder is listed
// once and listed again only when it has changed.
namespace torvix::catalog {

class PhotoDirectory {
public:
    void setDirectory(const QString& directory);
    const QString& directory() const { return directory_; }

    // The folder, a separator unless it ends in one, "F", the code, ".jpg".
    QString photoPath(std::int64_t code) const;
    bool hasPhoto(std::int64_t code);

    // Lists the folder again when its modification time has changed since
    // the last listing (one look at the folder).
    void refreshIfChanged();
    // Forgets the listing, so the next question lists the folder.
    void invalidate() { listed_ = false; }

private:
    void list();

    QString directory_;
    std::unordered_set<std::int64_t> codes_;
    bool listed_ = false;
    QDateTime listedAt_;  // the folder's modification time at the listing
};

}  // namespace torvix::catalog
