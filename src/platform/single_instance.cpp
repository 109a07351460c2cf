#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include "platform/hand_off_protocol.h"

namespace torvix::platform {

namespace {

// Sends one frame and waits for its acknowledgement.
bool sendAndWait(QLocalSocket& socket, const handoff::Message& message, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    socket.write(handoff::encode(message));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == handoff::kAcknowledgement;
}

QString socketNameIn(const QString& directory, const QString& key) {
#ifdef Q_OS_WIN
    Q_UNUSED(directory);
    // Pipe names are per machine; the user's name keeps two users apart.
    return key + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#else
    return QDir(directory).filePath(key);
#endif
}

}  // namespace

QString instanceName(const QString& executablePath) {
    QString name = executablePath;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString instanceKey(const QString& executablePath) {
    const QByteArray digest =
        QCryptographicHash::hash(instanceName(executablePath).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("torvix-") + QString::fromLatin1(digest.left(16).toHex());
}

QString defaultInstanceDirectory() {
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) directory = QDir::tempPath();
    return directory;
}

QStringList argumentsForHandOver(const QStringList& arguments, const QString& currentDirectory) {
    QStringList result;
    result.reserve(arguments.size());
    const QDir current(currentDirectory);
    for (const QString& argument : arguments) {
        if (!argument.isEmpty() && QDir::isRelativePath(argument) && QFileInfo(current, argument).isFile())
            result.append(QDir::cleanPath(current.absoluteFilePath(argument)));
        else
            result.append(argument);
    }
    return result;
}

SingleInstance::SingleInstance(const QString& executablePath, const QString& directory, QObject* parent)
    : QObject(parent),
      lockFilePath_(QDir(directory.isEmpty() ? defaultInstanceDirectory() : directory)
                        .filePath(instanceKey(executablePath) + QStringLiteral(".lock"))),
      serverName_(socketNameIn(directory.isEmpty() ? defaultInstanceDirectory() : directory,
                               instanceKey(executablePath))),
      lock_(lockFilePath_) {
    // The first copy holds the lock for as long as it runs: never stale by age,
    // only when its owner has gone (or, below, when nobody answers for it).
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (first_) lock_.unlock();
}

SingleInstance::Role SingleInstance::start(const QStringList& arguments) {
    if (becomeFirst()) return Role::First;
    if (handOver(arguments) == HandOver::Delivered) return Role::Second;

    // The lock is held but nobody answers: a copy that died without removing
    // the lock file, or one that did not get to listen. Take the lock over
    // when its holder has really let go of it.
    lock_.removeStaleLockFile();
    if (becomeFirst()) return Role::First;

    // The holder keeps the lock: it has just started and is not listening
    // yet. Give it a moment.
    const QDeadlineTimer deadline(timeouts_.startingMs);
    while (!deadline.hasExpired()) {
        QThread::msleep(50);
        if (handOver(arguments) == HandOver::Delivered) return Role::Second;
        if (becomeFirst()) return Role::First;
    }
    // Nobody to hand the arguments to; this start ends all the same.
    return Role::Second;
}

bool SingleInstance::becomeFirst() {
    if (!lock_.tryLock(0)) return false;
    first_ = true;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file of that name is a dead copy's.
    QLocalServer::removeServer(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    // Without the socket this copy still runs; later starts end without
    // handing anything over.
    server_->listen(serverName_);
    return true;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeouts_.connectMs)) return HandOver::NobodyAnswered;

    // Once connected the running copy is there; a failure from here on ends
    // the hand-over but never makes this start a first instance.
    if (sendAndWait(socket, {handoff::Kind::BringToFront, {}}, timeouts_.answerMs)) {
        for (const QString& argument : argumentsForHandOver(arguments, QDir::currentPath())) {
            if (!sendAndWait(socket, {handoff::Kind::FileName, argument}, timeouts_.answerMs)) break;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeouts_.connectMs);
    return HandOver::Delivered;
}

void SingleInstance::deliverFileNames() {
    // A slot may run an event loop in which more names arrive: they queue
    // behind the kept ones.
    while (!keptFileNames_.isEmpty()) emit fileNameReceived(keptFileNames_.takeFirst());
    delivering_ = true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto reader = std::make_shared<handoff::FrameReader>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
            QPointer<QLocalSocket> alive(socket);
            reader->append(socket->readAll());
            while (auto message = reader->next()) {
                if (message->kind == handoff::Kind::BringToFront)
                    emit activationRequested();
                else if (delivering_)
                    emit fileNameReceived(message->text);
                else
                    keptFileNames_ << message->text;
                // A slot may have run an event loop in which the sender went away.
                if (!alive) return;
                socket->putChar(handoff::kAcknowledgement);
                socket->flush();
            }
            if (reader->broken()) socket->abort();
        });
    }
}

}  // namespace torvix::platform
