#pragma once

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

// The tile photos, read from the photo folder when a tile is first drawn and
// kept so that scrolling back and forth does not read and decode them again.
// A photo is kept reduced to the largest size a tile draws, and with its last
// drawn size ready, so a repaint costs no scaling at all.
namespace torvix::catalog {

class ShopWindowPhotoCache {
public:
    // Bounded by the bytes of the pictures kept; the least recently used go first.
    explicit ShopWindowPhotoCache(qint64 capacityBytes = 96ll * 1024 * 1024);

    // The photo's own size; empty when the file cannot be read or decoded.
    QSize photoSize(const QString& path);
    // The photo scaled to the size it is drawn at; null when it cannot be read.
    QImage drawn(const QString& path, QSize size);

    // After a photo was downloaded again.
    void forget(const QString& path) { photos_.remove(path); }

private:
    struct Photo {
        QSize size;      // as stored in the file
        QImage reduced;  // at most kLargestDrawn on its longer side
        QImage drawn;    // the last size asked for
    };
    Photo* photo(const QString& path);

    QCache<QString, Photo> photos_;
};

}  // namespace torvix::catalog
