// Which products have a photo and a description, as the marks and the
// filters ask it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include "catalog/description_index.h"
#include "catalog/photo_directory.h"
#include "core/win1251_codec.h"
#include "storage/store_table.h"

namespace torvix::catalog {
namespace {

using storage::DataType;
using storage::Value;

// Writes four bytes and nothing more. Only the file name matters to the photo checks.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
}

// The photo path is the folder plus F<id>.jpg. A separator is added only when the folder lacks a
// trailing one, and a backslash folder is kept as given.
TEST(PhotoDirectory, PathsFollowTheFolderWithOrWithoutItsSeparator) {
    PhotoDirectory photos;
    for (const auto& [folder, path] : {std::pair{"/home/u/FOTO", "/home/u/FOTO/F42.jpg"},
                                       std::pair{"/home/u/FOTO/", "/home/u/FOTO/F42.jpg"},
                                       std::pair{"C:\\Torvix\\FOTO\\", "C:\\Torvix\\FOTO\\F42.jpg"}}) {
        photos.setDirectory(QString::fromUtf8(folder));
        EXPECT_EQ(photos.photoPath(42), QString::fromUtf8(path));
    }
}

// F007.jpg shows that the id is not zero-padded. F8.jpg.tmp and Fx.jpg do not count as photos.
TEST(PhotoDirectory, KnowsThePhotosAndNoticesNewOnes) {
    QTemporaryDir dir;
    touch(dir.filePath("F7.jpg"));
    touch(dir.filePath("F007.jpg"));  // not the name product 7 is looked for under
    touch(dir.filePath("F8.jpg.tmp"));
    touch(dir.filePath("Fx.jpg"));
    PhotoDirectory photos;
    photos.setDirectory(dir.path());
    EXPECT_TRUE(photos.hasPhoto(7));
    EXPECT_FALSE(photos.hasPhoto(8));

    // A photo arrives: the folder's time changes, the next refresh sees it. The
    // time is moved on by hand, as a coarse file system clock may not tell it apart.
    const std::filesystem::path folder = dir.path().toStdString();
    // Sets the folder's time to one second past the time it was listed at, so refreshIfChanged
    // sees a change.
    const std::filesystem::file_time_type listedAt = std::filesystem::last_write_time(folder);
    touch(dir.filePath("F8.jpg"));
    std::filesystem::last_write_time(folder, listedAt + std::chrono::seconds(1));
    photos.refreshIfChanged();
    EXPECT_TRUE(photos.hasPhoto(8));

    QFile::remove(dir.filePath("F7.jpg"));
    // After invalidate, the deleted F7.jpg is no longer reported as a photo.
    photos.invalidate();
    EXPECT_FALSE(photos.hasPhoto(7));
}

TEST(DescriptionIndex, AProductHasADescriptionWhenItsCommentIsNotBlank) {
    QTemporaryDir dir;
    storage::TStoreTable comments;
    comments.setTableName(dir.filePath("Comments.d").toStdString());
    // A COMMENT field of 700 characters keyed by PRODUCTID.
    comments.fieldDefs = {{"PRODUCTID", DataType::Integer}, {"COMMENT", DataType::String, 700}};
    comments.CreateTable();
    comments.open();
    for (const auto& [id, text] : {std::pair{1, "Масляный фильтр"}, std::pair{2, "   "}, std::pair{4, ""}}) {
        comments.append();
        comments.fieldByName("PRODUCTID").setValue(Value(std::int64_t{id}));
        // Record 4 never sets COMMENT, so its value stays null.
        if (*text)
            comments.fieldByName("COMMENT").setValue(
                Value(core::win1251::fromQString(QString::fromUtf8(text))));
        comments.post();
    }
    comments.Save();
    comments.close();
    comments.setIndexFieldNames("PRODUCTID");

    DescriptionIndex index(comments);
    EXPECT_TRUE(index.hasDescription(1));
    EXPECT_FALSE(index.hasDescription(2));  // blank
    EXPECT_FALSE(index.hasDescription(3));  // no record
    EXPECT_FALSE(index.hasDescription(4));  // null
    // descriptionOf returns the stored text, blanks included, even where hasDescription is false.
    // It gives nullopt only when the record is missing or the comment is null.
    EXPECT_EQ(index.descriptionOf(1), QStringLiteral("Масляный фильтр"));
    EXPECT_EQ(index.descriptionOf(2), QStringLiteral("   "));
    EXPECT_EQ(index.descriptionOf(3), std::nullopt);
    EXPECT_EQ(index.descriptionOf(4), std::nullopt);
}

TEST(DescriptionIndex, WithoutItsTableNoProductHasADescriptionAndTheReasonIsToldOnce) {
    QTemporaryDir dir;
    storage::TStoreTable comments;
    comments.setTableName(dir.filePath("Comments.d").toStdString());
    // The table has a name but no file, so every lookup fails to open it.
    DescriptionIndex index(comments);
    QStringList told;
    index.unavailable = [&](const QString& reason) { told << reason; };

    EXPECT_FALSE(index.hasDescription(1));
    EXPECT_FALSE(index.hasDescription(2));
    EXPECT_EQ(index.descriptionOf(1), std::nullopt);
    // Three failed lookups report the reason only once.
    EXPECT_EQ(told.size(), 1);

    // A damaged file read after a renewal is told again.
    QFile damaged(dir.filePath("Comments.d"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table");
    damaged.close();
    // After invalidate, the next lookup reads the damaged file and reports a second time.
    index.invalidate();
    EXPECT_FALSE(index.hasDescription(1));
    EXPECT_EQ(told.size(), 2);
}

}  // namespace
}  // namespace torvix::catalog
