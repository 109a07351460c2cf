#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/hand_off_protocol.h"
#include "qt_printers.h"

namespace torvix::platform {

inline void PrintTo(SingleInstance::Role role, std::ostream* out) {
    *out << (role == SingleInstance::Role::First ? "First" : "Second");
}

namespace {

using Role = SingleInstance::Role;
using handoff::Kind;
using handoff::Message;

// Runs this thread's event loop until `done` holds or the time is up.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired()) loop.quit();
    });
    poll.start(5);
    if (!done()) loop.exec();
    return done();
}

SingleInstance::Timeouts shortTimeouts() {
    SingleInstance::Timeouts timeouts;
    timeouts.connectMs = 2000;
    timeouts.answerMs = 5000;
    timeouts.startingMs = 200;
    return timeouts;
}

// A start in a thread of its own, so that the blocking hand-over can meet the
// running copy, whose socket is served by this thread's event loop.
Role startElsewhere(const QString& executable, const QString& directory, const QStringList& arguments,
                    SingleInstance::Timeouts timeouts = shortTimeouts()) {
    std::atomic<bool> finished = false;
    Role role = Role::First;
    std::thread start([&] {
        SingleInstance instance(executable, directory);
        instance.setTimeouts(timeouts);
        role = instance.start(arguments);
        finished = true;
    });
    const bool inTime = runEventsUntil([&] { return finished.load(); });
    start.join();  // the start ends by its own time-outs in any case
    EXPECT_TRUE(inTime) << "the second start did not finish";
    return role;
}

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    QString dir() const { return directory_.path(); }

    // Starts `instance` as the running copy and records what it hears.
    void run(SingleInstance& instance) {
        QObject::connect(&instance, &SingleInstance::activationRequested, [this] { heard_.append("front"); });
        QObject::connect(&instance, &SingleInstance::fileNameReceived,
                         [this](const QString& name) { heard_.append("file:" + name); });
        ASSERT_EQ(instance.start({}), Role::First);
        ASSERT_TRUE(instance.isFirst());
        instance.deliverFileNames();
    }

    QTemporaryDir directory_;
    QStringList heard_;
    const QString executable_ = "/opt/torvix/torvix";
};

TEST(InstanceName, BackslashesBecomeSlashesAndEverythingElseStays) {
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {R"(C:\Program Files\Torvix\torvix.exe)", "C:/Program Files/Torvix/torvix.exe"},
        {R"(\\server\share\Заказ КВТ\torvix.exe)", "//server/share/Заказ КВТ/torvix.exe"},
        {R"(D:\a b/c  d\Torvix.EXE)", "D:/a b/c  d/Torvix.EXE"},
        {"/opt/my apps/torvix", "/opt/my apps/torvix"},
    };
    for (const auto& c : cases) EXPECT_EQ(instanceName(c.path), c.name) << c.path.toStdString();
}

TEST(InstanceName, KeyFollowsTheNameAndFitsASocketName) {
    const QString key = instanceKey(R"(C:\Program Files\Torvix\torvix.exe)");
    EXPECT_EQ(key, instanceKey("C:/Program Files/Torvix/torvix.exe"));
    EXPECT_TRUE(key.startsWith("torvix-"));
    EXPECT_EQ(key.size(), 7 + 32);
    EXPECT_FALSE(key.contains('/') || key.contains('\\') || key.contains(' '));

    EXPECT_NE(key, instanceKey("C:/Program Files/Torvix2/torvix.exe"));
    EXPECT_NE(key, instanceKey("C:/Program Files/Torvix/torvix.exe "));  // a space is part of the name
    EXPECT_NE(key, instanceKey("c:/program files/torvix/torvix.exe"));
}

TEST_F(SingleInstanceTest, NamesHandedOverWhileTheProgramStartsAreKeptUntilItIsReady) {
    SingleInstance first(executable_, dir());
    QObject::connect(&first, &SingleInstance::fileNameReceived,
                     [this](const QString& name) { heard_.append("file:" + name); });
    ASSERT_EQ(first.start({}), Role::First);

    EXPECT_EQ(startElsewhere(executable_, dir(), {"/home/anna/a.kvt", "/home/anna/b.kvt"}), Role::Second);
    EXPECT_TRUE(heard_.isEmpty()) << "nothing is opened before the window is ready";

    first.deliverFileNames();
    EXPECT_EQ(heard_, QStringList({"file:/home/anna/a.kvt", "file:/home/anna/b.kvt"}));
    EXPECT_EQ(startElsewhere(executable_, dir(), {"/home/anna/c.kvt"}), Role::Second);
    EXPECT_EQ(heard_.last(), "file:/home/anna/c.kvt") << "and later ones go out at once";
}

TEST_F(SingleInstanceTest, SecondStartHandsItsArgumentsOverInOrderAndEnds) {
    SingleInstance first(executable_, dir());
    run(first);

    const QStringList names = {"/home/anna/orders/first.kvt", "/home/anna/мои заказы/второй.kvt", "-w"};
    EXPECT_EQ(startElsewhere(executable_, dir(), names), Role::Second);
    EXPECT_EQ(heard_, QStringList({"front", "file:/home/anna/orders/first.kvt",
                                   "file:/home/anna/мои заказы/второй.kvt", "file:-w"}));

    // The running copy goes on listening for the next start.
    heard_.clear();
    EXPECT_EQ(startElsewhere(executable_, dir(), {}), Role::Second);
    EXPECT_EQ(heard_, QStringList({"front"}));
    EXPECT_TRUE(first.isFirst());
}

TEST_F(SingleInstanceTest, CopiesOfTheExecutableInDifferentPlacesBothRun) {
    SingleInstance one("/opt/torvix/torvix", dir());
    SingleInstance other("/home/anna/torvix copy/torvix", dir());
    run(one);
    EXPECT_EQ(other.start({"order.kvt"}), Role::First);
    EXPECT_TRUE(heard_.isEmpty());
}

TEST_F(SingleInstanceTest, TheRunningCopyLetsGoOfItsNameWhenItEnds) {
    {
        SingleInstance first(executable_, dir());
        run(first);
    }
    SingleInstance next(executable_, dir());
    EXPECT_EQ(next.start({}), Role::First);
}

// A lock file whose owner does not answer: one left by a copy that has ended,
// and one naming a process that runs (here: this one) but holds no lock and
// does not listen, as after a crash with the process id given to another
// program of the same name.
TEST_F(SingleInstanceTest, AStaleLockIsTakenOver) {
    const QString lockPath = SingleInstance(executable_, dir()).lockFilePath();
    QByteArray liveContent;
    {
        QLockFile lock(lockPath);
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        liveContent = file.readAll();
    }
    QByteArray deadContent = liveContent;
    deadContent.replace(0, deadContent.indexOf('\n'), "999999999");

    for (const QByteArray& content : {deadContent, liveContent}) {
        SCOPED_TRACE(content.toStdString());
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        heard_.clear();
        SingleInstance taker(executable_, dir());
        taker.setTimeouts(shortTimeouts());
        run(taker);
        EXPECT_EQ(startElsewhere(executable_, dir(), {"a.kvt"}), Role::Second);
        EXPECT_EQ(heard_, QStringList({"front", "file:a.kvt"}));
    }
}

// A copy that holds the lock but is not listening (yet): this start must not
// run beside it; it ends without handing anything over.
TEST_F(SingleInstanceTest, ALiveLockWithoutAnAnswerEndsTheStart) {
    QLockFile held(SingleInstance(executable_, dir()).lockFilePath());
    ASSERT_TRUE(held.tryLock(0));

    SingleInstance second(executable_, dir());
    second.setTimeouts(shortTimeouts());
    EXPECT_EQ(second.start({"a.kvt"}), Role::Second);
    EXPECT_FALSE(second.isFirst());
    EXPECT_TRUE(QFile::exists(held.fileName()));
}

// The sender waits for each acknowledgement: a receiver that never answers
// gets the first message and nothing more.
TEST_F(SingleInstanceTest, NoMessageIsSentBeforeThePreviousOneIsAcknowledged) {
    const SingleInstance names(executable_, dir());
    QLockFile held(names.lockFilePath());
    ASSERT_TRUE(held.tryLock(0));
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(names.serverName()));
    handoff::FrameReader received;
    QObject::connect(&silent, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = silent.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead,
                         [&received, socket] { received.append(socket->readAll()); });
    });

    auto timeouts = shortTimeouts();
    timeouts.answerMs = 300;
    EXPECT_EQ(startElsewhere(executable_, dir(), {"a.kvt", "b.kvt"}, timeouts), Role::Second);
    runEventsUntil([] { return false; }, 100);  // whatever is still on its way

    EXPECT_EQ(received.next(), std::optional<Message>(Message{Kind::BringToFront, {}}));
    EXPECT_EQ(received.next(), std::nullopt);
    EXPECT_FALSE(received.broken());
}

// The same with real processes: the running copy crashes and leaves its lock
// file and its socket file behind; the next start takes over, and a later
// start, in a process of its own, hands its names over to it and ends with 0.
TEST_F(SingleInstanceTest, AfterACrashTheNextStartRunsAndReceives) {
    QProcess crashing;
    crashing.start(INSTANCE_HELPER, {executable_, dir()});
    ASSERT_TRUE(crashing.waitForReadyRead(15000)) << "the helper did not start as the first instance";
    ASSERT_EQ(crashing.readAll().trimmed(), "first");
    const SingleInstance names(executable_, dir());
    ASSERT_TRUE(QFile::exists(names.lockFilePath()));
    crashing.kill();
    ASSERT_TRUE(crashing.waitForFinished(15000));
    ASSERT_TRUE(QFile::exists(names.lockFilePath()));

    SingleInstance next(executable_, dir());
    next.setTimeouts(shortTimeouts());
    run(next);

    QProcess second;
    second.start(INSTANCE_HELPER, {executable_, dir(), "/srv/orders/1.kvt", "/srv/orders/2 два.kvt"});
    EXPECT_TRUE(runEventsUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), "");
    EXPECT_EQ(heard_, QStringList({"front", "file:/srv/orders/1.kvt", "file:/srv/orders/2 два.kvt"}));
}

TEST(HandOverArguments, RelativeNamesOfExistingFilesBecomeAbsolute) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    ASSERT_TRUE(QDir(directory.path()).mkdir("sub"));
    for (const char* name : {"order.kvt", "sub/other.kvt"}) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString here = directory.path();
    const QStringList given = {"order.kvt", "./sub/other.kvt", "missing.kvt", "-w", "sub", "/abs/x.kvt", ""};
    const QStringList expected = {
        here + "/order.kvt", here + "/sub/other.kvt", "missing.kvt", "-w", "sub", "/abs/x.kvt", ""};
    EXPECT_EQ(argumentsForHandOver(given, here), expected);
}

TEST(HandOverProtocol, MessagesComeBackWholeHoweverTheBytesArrive) {
    const QList<Message> sent = {
        {Kind::BringToFront, {}},
        {Kind::FileName, "/home/anna/мои заказы/заказ 1.kvt"},
        {Kind::FileName, "-w"},
    };
    QByteArray stream;
    for (const Message& message : sent) stream += handoff::encode(message);

    handoff::FrameReader reader;
    QList<Message> received;
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        while (auto message = reader.next()) received.append(*message);
    }
    EXPECT_EQ(received, sent);
    EXPECT_FALSE(reader.broken());
}

TEST(HandOverProtocol, AForeignStreamIsRefused) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty body", QByteArray("\0\0\0\0", 4)},
        {"body too long", QByteArray("\0\x01\0\x01", 4) + QByteArray(70000, 'F')},
        {"unknown kind", QByteArray("\0\0\0\x02Xa", 6)},
        {"text without a frame", QByteArray("GET / HTTP/1.1\r\n")},
    };
    for (const auto& c : cases) {
        handoff::FrameReader reader;
        reader.append(c.bytes);
        EXPECT_EQ(reader.next(), std::nullopt) << c.what;
        EXPECT_TRUE(reader.broken()) << c.what;
    }
}

}  // namespace
}  // namespace torvix::platform
