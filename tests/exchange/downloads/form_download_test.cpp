/*
 * Tests TFormDownload, the download window, end to end against the fixture's server. Each test
 * makes a window over the data module, the recording dialogs and shell, and hooks that note each
 * catalogue call in `calls`. Work starts from a button click, or from the session's Tag for the
 * opening modes. A click returns only after the work is done, so checks follow it directly. Aborts
 * come from a zero-interval QTimer that fires while the transfer handles events and clicks Button1
 * once it is enabled.
 */
#include "exchange/downloads/form_download.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <random>

#include "core/table_files.h"
#include "core/table_schemas.h"
#include "download_home.h"
#include "exchange/downloads/photo_files.h"
#include "qt_files.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

class FormDownloadTest : public DownloadFixture {
protected:
    // Each hook appends a word to `calls`, so the tests compare the order of the calls.
    // currentProduct always reports product 7.
    FormDownloadTest() {
        hooks.closeCatalogue = [this] { calls << "close catalogue"; };
        hooks.catalogueUnpacked = [this] { calls << "caption"; };
        hooks.prepareCatalogue = [this] { calls << "prepare catalogue"; };
        hooks.reopenCatalogue = [this] { calls << "reopen catalogue"; };
        hooks.closeComments = [this] { calls << "close comments"; };
        hooks.endApplication = [this] { calls << "end"; };
        hooks.currentProduct = [] { return std::int64_t{7}; };
    }

    // The mode is set in session().Tag before the window is shown. The opening modes start work
    // when the window opens, while 0 waits for a button.
    std::unique_ptr<TFormDownload> window(int mode = 0) {
        auto form = std::make_unique<TFormDownload>(DownloadServices{*dm, dialogs, shell, clock}, hooks);
        form->session().Tag = mode;
        return form;
    }

    // A catalogue table without OUTLET of random names, too many for any
    // compression to bring under the size a real catalogue has.
    QByteArray oldCatalogueTable() const {
        // 6000 records of random bytes from 0x21 to 0xFD, without the OUTLET field. The fixed seed
        // 5 makes every call produce the same table.
        storage::TStoreTable table;
        for (const storage::FieldDef& def : core::schemas::catalogue())
            if (def.name != "OUTLET") table.fieldDefs.push_back(def);
        table.open();
        std::mt19937 random(5);
        const auto text = [&](int length) {
            std::string bytes(length, ' ');
            for (char& byte : bytes) byte = static_cast<char>(0x21 + random() % 0xDD);
            return storage::Value{bytes};
        };
        for (std::int64_t id = 1; id <= 6000; ++id) {
            table.append();
            table.SetFields("PRODUCTID;NAMEPRODUCT;GROUPID", {storage::Value{id}, text(150), text(63)});
            table.post();
        }
        // The table is saved outside DATA/ and read back, so the returned bytes are exactly what
        // SaveToFile writes.
        const QString file = home.filePath(QStringLiteral("old.d"));
        table.SaveToFile(file.toStdString());
        return readBytes(file);
    }

    void publishPacked(const QString& name, const QByteArray& bytes) const {
        // Publishes the zlib-compressed bytes, which the window must inflate back to `bytes`.
        publish(name, bytesOf(core::table_files::compressed(bytes.toStdString())));
    }

    // The setup file, signed with a key the deployment names.
    void publishSetup(const QByteArray& setup, const QByteArray& signedBytes) {
        // A new key per call. Signing bytes other than `setup` gives a mismatch. setDeployValue
        // recreates the data module, so call this before window().
        const SigningKey key;
        publish(QStringLiteral("TorvixSetup.exe"), setup);
        publish(QStringLiteral("TorvixSetup.exe.sig"), key.signatureOf(signedBytes));
        setDeployValue(QStringLiteral("SetupSigningKey"), key.publicKeyHex());
    }

    DownloadHooks hooks;
    QStringList calls;
};

// Button2 through Button5 carry Tags 1, 2, 0 and 3. While idle, only the abort button, Button1, is
// disabled.
TEST_F(FormDownloadTest, TheWindowShowsItsButtonsWithTheirTags) {
    const std::unique_ptr<TFormDownload> form = window();
    EXPECT_EQ(form->windowTitle(), "Загрузка последних обновлений с сайта");
    const struct {
        QPushButton* button;
        const char* caption;
        int tag;
    } buttons[] = {
        {form->Button2, "Загрузить обновление прайса (оптовые цены)", 1},
        {form->Button3, "Загрузить обновление программы вместе с прайсом", 2},
        {form->Button4, "Загрузить все фотографии начиная с текущего товара", 0},
        {form->Button5, "Загрузить фотографию текущего товара", 3},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->property("Tag").toInt(), b.tag);
        EXPECT_TRUE(b.button->isEnabled());
    }
    EXPECT_EQ(form->Button1->text(), "Прервать");
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_EQ(form->OKBtn->text(), "Закрыть");
    EXPECT_TRUE(form->OKBtn->isEnabled());
    // A maximum above 0 keeps QProgressBar out of its busy mode, where minimum and maximum are
    // both 0.
    EXPECT_GT(form->ProgressBar1->maximum(), 0) << "an idle bar shows no busy animation";
    EXPECT_EQ(form->ProgressBar1->value(), 0);
}

// Success path: the catalogue, the 600000-byte comments and the 20000-byte promotions are all
// installed. Actions.tmp is gone once Actions.d is in place. The hooks run in the order close,
// caption after unpacking, prepare, close comments, reopen.
TEST_F(FormDownloadTest, TheCatalogueIsDownloadedUnpackedAndMadeOver) {
    const QByteArray catalogue = oldCatalogueTable();
    const QByteArray comments = noise(600000, 2);
    const QByteArray promotions = noise(20000, 3);
    publishPacked(QStringLiteral("product.zip"), catalogue);
    publishPacked(QStringLiteral("Comments.zip"), comments);
    publish(QStringLiteral("Actions.d"), promotions);
    const std::unique_ptr<TFormDownload> form = window();
    form->show();

    form->Button2->click();
    EXPECT_EQ(readBytes(dataFile("product.d")), catalogue);
    EXPECT_EQ(readBytes(dataFile("Comments.d")), comments);
    EXPECT_EQ(readBytes(dataFile("Actions.d")), promotions);
    EXPECT_FALSE(QFile::exists(dataFile("Actions.tmp")));
    EXPECT_EQ(calls, QStringList({"close catalogue", "caption", "prepare catalogue", "close comments",
                                  "reopen catalogue"}));
    EXPECT_EQ(form->Label1->text(), "Загрузка обновления прайса завершена !");
    // The same completion message appears in Label1 and in exactly one dialog.
    EXPECT_EQ(dialogs.texts(), QStringList({"Загрузка обновления прайса завершена !"}));
    EXPECT_TRUE(form->Label2->text().startsWith("Скорость доступа "));
    EXPECT_TRUE(form->Label2->text().contains(". Обновлено 3 файлов, всего "));
    // On success the window closes itself.
    EXPECT_FALSE(form->isVisible()) << "the window closes itself";

    const QString log = QString::fromLatin1(readBytes(paths.logFile));
    EXPECT_TRUE(log.contains("0:DwnldStart"));
}

// The cases build on each other: each publishFiles changes only some of what earlier cases
// published, so they must stay in this order. A failed product.zip gives the "0:" message and only
// the close and reopen calls. A failed Comments.zip gives "1:" after product.d was renewed. A
// 9999-byte Actions.d is not installed but is no failure.
TEST_F(FormDownloadTest, ACatalogueFileNotInstalledIsAFailureAndIsNotCounted) {
    const QByteArray table = readBytes(dataFile("product.d"));
    const QByteArray catalogue = oldCatalogueTable();
    const QByteArray errorPage = "<!DOCTYPE html><html><body>" + QByteArray(3000, ' ') + "</body></html>";
    const QStringList productLeft{"close catalogue", "reopen catalogue"};
    const QStringList productRenewed{"close catalogue", "caption", "prepare catalogue", "close comments",
                                     "reopen catalogue"};
    const struct {
        const char* what;
        std::function<void()> publishFiles;
        QString failure;  // empty: the catalogue is renewed
        QStringList calls;
        QString label2;  // part of what the window's second label says
    } cases[] = {
        {"product.zip missing", [&] { unpublish(QStringLiteral("product.zip")); },
         QStringLiteral("0: Не удалось обновить прайс !"), productLeft,
         QStringLiteral("Обновление файла ") + dataFile("product.zip") + QStringLiteral(" не найдено !")},
        {"product.zip an error page",
         [&] { publish(QStringLiteral("product.zip"), errorPage); },
         QStringLiteral("0: Не удалось обновить прайс !"),
         productLeft,
         {}},
        {"product.zip below its size",
         [&] { publishPacked(QStringLiteral("product.zip"), noise(400000)); },
         QStringLiteral("0: Не удалось обновить прайс !"),
         productLeft,
         {}},
        {"Comments.zip missing",
         [&] {
             // From this case on product.zip stays published, so every later case renews
             // product.d.
             publishPacked(QStringLiteral("product.zip"), catalogue);
             unpublish(QStringLiteral("Comments.zip"));
         },
         QStringLiteral("1: Не удалось обновить прайс !"), productRenewed,
         QStringLiteral("Обновление файла ") + dataFile("Comments.zip") + QStringLiteral(" не найдено !")},
        {"Comments.zip an error page", [&] { publish(QStringLiteral("Comments.zip"), errorPage); },
         QStringLiteral("1: Не удалось обновить прайс !"), productRenewed,
         QStringLiteral(". Обновлено 1 файлов")},
        {"Comments.zip below its size", [&] { publishPacked(QStringLiteral("Comments.zip"), noise(400000)); },
         QStringLiteral("1: Не удалось обновить прайс !"), productRenewed,
         QStringLiteral(". Обновлено 1 файлов")},
        {"promotions of 9999 bytes",
         [&] {
             // Restores a Comments.zip that unpacks, so the last case fails on nothing but the
             // small Actions.d.
             publishPacked(QStringLiteral("Comments.zip"), noise(600000));
             publish(QStringLiteral("Actions.d"), noise(9999));
         },
         {},
         productRenewed,
         QStringLiteral(". Обновлено 2 файлов")},
    };
    // Every case starts from the same DATA/ files, a cleared call and dialog record, and a new
    // window.
    for (const auto& c : cases) {
        writeBytes(dataFile("product.d"), table);
        writeBytes(dataFile("Comments.d"), "the comments");
        writeBytes(dataFile("Actions.d"), "the promotions");
        c.publishFiles();
        calls.clear();
        dialogs.shown.clear();
        const std::unique_ptr<TFormDownload> form = window();
        form->show();

        form->Button2->click();
        // Only installing the product table calls the caption hook, so the expected calls tell
        // whether product.d should have changed.
        const bool productInstalled = c.calls.contains("caption");
        EXPECT_EQ(readBytes(dataFile("product.d")), productInstalled ? catalogue : table) << c.what;
        // Comments.d keeps its text exactly in the cases that expect a failure.
        EXPECT_EQ(readBytes(dataFile("Comments.d")) == "the comments", !c.failure.isEmpty()) << c.what;
        EXPECT_EQ(readBytes(dataFile("Actions.d")), "the promotions") << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        const QString told =
            c.failure.isEmpty() ? QStringLiteral("Загрузка обновления прайса завершена !") : c.failure;
        EXPECT_EQ(dialogs.texts(), QStringList{told}) << c.what;
        EXPECT_EQ(form->Label1->text(), told) << c.what;
        EXPECT_TRUE(form->Label2->text().contains(c.label2))
            << c.what << ": " << form->Label2->text().toStdString();
        // No file count is reported when the product table was not installed.
        if (!productInstalled) {
            EXPECT_FALSE(form->Label2->text().contains(QStringLiteral("Обновлено"))) << c.what;
        }
        // A failure leaves the window open; success closes it.
        EXPECT_EQ(form->isVisible(), !c.failure.isEmpty()) << c.what;
    }
}

TEST_F(FormDownloadTest, ADamagedCatalogueStreamLeavesTheTableAndIsAFailure) {
    const QByteArray table = readBytes(dataFile("product.d"));
    // 1.2 MB of noise passes the size checks, so the failure comes from unpacking.
    publish(QStringLiteral("product.zip"), noise(1200000));  // big enough, but no zlib stream
    const std::unique_ptr<TFormDownload> form = window();
    form->show();

    form->Button2->click();
    EXPECT_EQ(readBytes(dataFile("product.d")), table);
    EXPECT_EQ(dialogs.texts(), QStringList({"0: Не удалось обновить прайс !"}));
    // Even after a failed unpack, the catalogue is reopened last.
    EXPECT_EQ(calls.last(), "reopen catalogue");
    EXPECT_TRUE(form->isVisible());
}

// The zero-interval timer fires each time the transfer hands control to the event loop. It clicks
// the abort button as soon as it is enabled, which is once downloading has begun. An abort shows
// no dialog, keeps product.d and still reopens the catalogue.
TEST_F(FormDownloadTest, AStoppedCatalogueDownloadLeavesTheTablesAndSaysSo) {
    const QByteArray table = readBytes(dataFile("product.d"));
    publishPacked(QStringLiteral("product.zip"), oldCatalogueTable());
    const std::unique_ptr<TFormDownload> form = window();
    form->show();
    QTimer pressAbort;  // runs while the transfer lets the window handle its events
    QObject::connect(&pressAbort, &QTimer::timeout, form.get(), [&] {
        if (form->Button1->isEnabled()) form->Button1->click();
    });
    pressAbort.start(0);
    form->Button2->click();
    pressAbort.stop();

    EXPECT_EQ(readBytes(dataFile("product.d")), table);
    EXPECT_EQ(form->Label1->text(), "Загрузка обновления прайса с сайта прервана !");
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(calls.last(), "reopen catalogue");
    EXPECT_TRUE(form->isVisible());
}

// kProgramOpening starts the setup download as the window opens. Right after show(), Button3 and
// OK are disabled and abort is enabled. waitFor handles events until a hook is called; here that
// is "end", after the shell was asked to start the installed file.
TEST_F(FormDownloadTest, ASignedSetupIsStartedAndTheProgramEnds) {
    const QByteArray setup = noise(1100000);
    publishSetup(setup, setup);
    const std::unique_ptr<TFormDownload> form = window(DownloadSession::kProgramOpening);
    form->show();
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_FALSE(form->OKBtn->isEnabled());
    EXPECT_TRUE(form->Button1->isEnabled());

    const QString installed = dataFile("TorvixSetup.exe");
    ASSERT_TRUE(waitFor([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(shell.opened, QStringList({"start:" + installed + " "}));
    EXPECT_EQ(calls, QStringList({"end"}));
    EXPECT_EQ(readBytes(installed), setup);
    // The setup is downloaded into TorvixSetup.tmp and then renamed, so only TorvixSetup.exe
    // remains.
    EXPECT_FALSE(QFile::exists(dataFile("TorvixSetup.tmp")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// The signature covers other noise (seed 9), so checkSetupSignature finds it Invalid. The file is
// kept and a warning names it, the shell is not used, no hook runs, and the window stays open and
// closable.
TEST_F(FormDownloadTest, ASetupWhoseSignatureFailsIsKeptButNotRun) {
    const QByteArray setup = noise(1100000);
    publishSetup(setup, noise(1100000, 9));
    const std::unique_ptr<TFormDownload> form = window();
    form->show();

    form->Button3->click();
    const QString installed = dataFile("TorvixSetup.exe");
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(readBytes(installed), setup);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "warning");
    EXPECT_EQ(dialogs.shown[0].text,
              "Файл обновления программы загружен, но не запущен: подпись файла не совпадает: файл мог быть "
              "подменен.\nФайл сохранен: " +
                  installed);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->OKBtn->isEnabled());
}

// A setup of 999999 bytes is not installed, and its .sig file is never asked for.
TEST_F(FormDownloadTest, ASmallSetupIsNotRun) {
    publishSetup(noise(999999), noise(999999));
    const std::unique_ptr<TFormDownload> form = window();
    form->show();
    form->Button3->click();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(dataFile("TorvixSetup.exe")));
    EXPECT_FALSE(requests(2).contains("GET /img/TorvixSetup.exe.sig"));
}

// kPhotoOpening refreshes session().productNumber, and exec() returns only when the window closes
// itself. Photo 8 is absent from the server and photo 9 is no JPEG; both show the failure message
// and leave no file.
TEST_F(FormDownloadTest, TheCurrentPhotoFromTheF3KeyClosesTheWindowAfterTheAttempt) {
    publishPhoto(7, jpeg(3000));
    publishPhoto(9, noise(3000));
    const struct {
        const char* what;
        std::int64_t product;
        QStringList messages;
    } cases[] = {
        {"a photo on the server", 7, {}},
        {"no photo on the server", 8, {"Не удалось обновить фото текущего товара !"}},
        {"no JPEG on the server", 9, {"Не удалось обновить фото текущего товара !"}},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        const std::unique_ptr<TFormDownload> form = window(DownloadSession::kPhotoOpening);
        form->session().productNumber = c.product;
        // The 20 s guard fails the case and rejects the window, so a window that never closes
        // cannot hang exec().
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, form.get(), [&] {
            ADD_FAILURE() << "the window stayed open: " << c.what;
            form->reject();
        });
        guard.start(20000);
        form->exec();
        EXPECT_EQ(dialogs.texts(), c.messages) << c.what;
    }
    EXPECT_EQ(readBytes(photo(7)), jpeg(3000));
    EXPECT_FALSE(QFile::exists(photo(8)));
    EXPECT_FALSE(QFile::exists(photo(9)));
    EXPECT_TRUE(QDir(photoDirectory).entryList({"*.tmp"}, QDir::Files).isEmpty());
}

// Button5 refreshes the product that currentProduct reports, 7. Unlike the F3 mode, the window
// stays open.
TEST_F(FormDownloadTest, TheButtonForTheCurrentPhotoKeepsTheWindowOpen) {
    publishPhoto(7, jpeg(3000));
    const std::unique_ptr<TFormDownload> form = window();
    form->show();
    form->Button5->click();
    EXPECT_EQ(form->Label1->text(), "Файл фото текущего товара загружен !");
    EXPECT_EQ(readBytes(photo(7)), jpeg(3000));
    EXPECT_TRUE(form->isVisible());
}

// An ImagesPath of only spaces counts as unset. Both photo buttons then stop with a message before
// sending any request.
TEST_F(FormDownloadTest, WithoutAPhotoFolderNoPhotoIsAskedFor) {
    core::ClientSettings(paths.configFile).setValue(QStringLiteral("ImagesPath"), QStringLiteral("  "));
    const std::unique_ptr<TFormDownload> form = window();
    form->show();
    for (QPushButton* button : {form->Button4, form->Button5}) {
        button->click();
        EXPECT_EQ(form->Label1->text(), "В настройках не указан каталог для фотографий !");
    }
    EXPECT_TRUE(requests().isEmpty());
}

// Four photos of 3000 bytes are listed, and photo 3 already has that size, so it is skipped. The
// timer presses abort once photo 1 exists. Photos 2 and 4 never arrive, no .tmp remains, and the
// buttons return to their idle state.
TEST_F(FormDownloadTest, AbortingTheAllPhotosLoopStopsAfterTheCurrentPhoto) {
    PhotoWorkList photos;
    for (std::int64_t code = 1; code <= 4; ++code) {
        publishPhoto(code, jpeg(3000, static_cast<unsigned>(code)));
        photos.push_back({code, 3000});
    }
    writeBytes(photo(3), jpeg(3000, 3));  // already there: not asked for
    hooks.photosFromCurrent = [&] { return photos; };
    const std::unique_ptr<TFormDownload> form = window();
    form->show();
    // "Прервать" is pressed once the first photo is in place.
    QTimer pressAbort;
    QObject::connect(&pressAbort, &QTimer::timeout, form.get(), [&] {
        if (QFile::exists(photo(1)) && form->Button1->isEnabled()) form->Button1->click();
    });
    pressAbort.start(0);
    form->Button4->click();
    pressAbort.stop();

    EXPECT_EQ(readBytes(photo(1)), jpeg(3000, 1));
    EXPECT_FALSE(QFile::exists(photo(2)));
    EXPECT_FALSE(QFile::exists(photo(4)));
    EXPECT_TRUE(QDir(photoDirectory).entryList({"*.tmp"}, QDir::Files).isEmpty());
    EXPECT_EQ(form->Label1->text(), "Загрузка всех фотографий с сайта прервана !");
    EXPECT_TRUE(form->Button4->isEnabled());
    EXPECT_TRUE(form->OKBtn->isEnabled());
    EXPECT_FALSE(form->Button1->isEnabled());
}

// kAllPhotosOpening starts the loop as the window opens, with Button4 disabled until it ends.
// Photo 2 already has the catalogue's 3000 bytes and is kept, though its bytes differ. Product 5
// expects 0 with no file and asks nothing. So only photo 1 is requested, and the bar reaches 3,
// one step per entry.
TEST_F(FormDownloadTest, AllPhotosFromTheCurrentProductAreCheckedBySize) {
    publishPhoto(1, jpeg(3000, 1));
    publishPhoto(2, jpeg(3000, 2));
    writeBytes(photo(2), jpeg(3000, 7));  // the catalogue's size: left alone
    hooks.photosFromCurrent = [] { return PhotoWorkList{{1, 3000}, {2, 3000}, {5, 0}}; };
    const std::unique_ptr<TFormDownload> form = window(DownloadSession::kAllPhotosOpening);
    form->show();
    EXPECT_FALSE(form->Button4->isEnabled());
    ASSERT_TRUE(waitFor([&] { return form->Button4->isEnabled(); }));

    EXPECT_EQ(readBytes(photo(1)), jpeg(3000, 1));
    EXPECT_EQ(readBytes(photo(2)), jpeg(3000, 7));
    EXPECT_EQ(requests(2), QStringList({"GET /Torvix/FOTO/f1.jpg", "HEAD /Torvix/FOTO/f1.jpg"}));
    EXPECT_EQ(form->Label1->text(), "Загрузка всех фотографий завершена !");
    EXPECT_EQ(form->ProgressBar1->value(), 3);
}

}  // namespace
}  // namespace torvix::exchange::test
