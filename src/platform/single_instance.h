#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;

// One running copy per executable file. The first start holds a lock file for
// its whole life and listens on a local socket; a later start of the same
// executable hands its command-line arguments to it and ends. Copies of the
// executable in different places run side by side: both names come from the
// executable's full path.
namespace torvix::platform {

// The executable's path with every "\" turned into "/"; spaces and letter
// case are kept.
QString instanceName(const QString& executablePath);

// The name the lock file and the socket share: "torvix-" and the first 16
// bytes of the SHA-256 of the instance name in UTF-8, in hex. A socket name
// cannot hold "/", and a Unix socket path must stay short.
QString instanceKey(const QString& executablePath);

// The per-user directory the lock file and the socket live in.
QString defaultInstanceDirectory();

// A relative argument that names a file in the current directory is handed
// over as an absolute path: the running copy has its own current directory.
QStringList argumentsForHandOver(const QStringList& arguments, const QString& currentDirectory);

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        First,   // this copy runs; it receives the later starts' arguments
        Second,  // the arguments went to the running copy (or nobody took them): end with exit code 0
    };

    struct Timeouts {
        int connectMs = 2000;
        int answerMs = 30000;   // per message: the running copy may be busy
        int startingMs = 2000;  // how long to wait for a copy that holds the lock but does not listen yet
    };

    // directory: where the lock file and the socket live; empty means
    // defaultInstanceDirectory().
    explicit SingleInstance(const QString& executablePath, const QString& directory = {},
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    void setTimeouts(const Timeouts& timeouts) { timeouts_ = timeouts; }

    // Becomes the first instance, or hands `arguments` (without the program
    // name) over to the running one: first a request to come to the front,
    // then one message per argument, in order, each acknowledged before the
    // next is sent. Blocks while handing over.
    Role start(const QStringList& arguments);

    bool isFirst() const { return first_; }

    // The running copy: file names arrive through fileNameReceived from now
    // on; those that arrived before (while the program was still starting)
    // go out now, in the order they came.
    void deliverFileNames();
    QString lockFilePath() const { return lockFilePath_; }
    QString serverName() const { return serverName_; }

signals:
    // The running copy: another start asked for the window to come to the
    // front (restored if minimised).
    void activationRequested();
    // The running copy: one argument of another start, to be opened as an
    // order file. The sender waits until the connected slots have returned;
    // before deliverFileNames() it is acknowledged and kept.
    void fileNameReceived(const QString& fileName);

private:
    bool becomeFirst();
    enum class HandOver { NobodyAnswered, Delivered };
    HandOver handOver(const QStringList& arguments);
    void acceptConnections();

    QString lockFilePath_;
    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    Timeouts timeouts_;
    bool first_ = false;
    bool delivering_ = false;
    QStringList keptFileNames_;
};

}  // namespace torvix::platform
