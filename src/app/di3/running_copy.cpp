#include "app/di3/running_copy.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>

using namespace Qt::Literals::StringLiterals;

namespace di3::app {

namespace {

// A request: its size, then the arguments and the working folder. The answer is one byte.
constexpr char accepted = 'y';
constexpr quint32 largestRequest = 16 * 1024 * 1024;

QByteArray request(const QStringList& arguments, const QString& workingFolder) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << arguments << workingFolder;
    QByteArray framed;
    QDataStream(&framed, QIODevice::WriteOnly) << quint32(body.size());
    return framed + body;
}

// The display the program shows its windows on, as a file name.
QString displayName() {
    QString d = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (d.isEmpty())
        d = qEnvironmentVariable("DISPLAY");
    for (QChar& c : d)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-')
            c = u'_';
    return d;
}

} // namespace

QString RunningCopy::socketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime) || !QFileInfo(runtime).isDir())
        return {};
    return runtime + u"/di3-"_s + displayName() + u".socket"_s;
}

RunningCopy::RunningCopy(QString socketPath, QObject* parent)
    : QObject(parent)
    , path_(std::move(socketPath)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &RunningCopy::takeConnection);
}

RunningCopy::Start RunningCopy::start(const QStringList& arguments, const QString& workingFolder) {
    if (path_.isEmpty())
        return Start::Alone;
    // Held while this start looks for a running copy and, finding none, becomes it.
    QLockFile lock(path_ + u".lock"_s);
    if (!lock.tryLock(answerMs))
        return Start::Alone;
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (socket.waitForConnected(answerMs)) {
        socket.write(request(arguments, workingFolder));
        char answer = 0;
        if (socket.waitForBytesWritten(answerMs) && socket.waitForReadyRead(answerMs) && socket.getChar(&answer) &&
            answer == accepted)
            return Start::HandedOver;
        return Start::Alone;
    }
    // Nobody listens: a socket file left there is stale.
    QLocalServer::removeServer(path_);
    return server_.listen(path_) ? Start::First : Start::Alone;
}

void RunningCopy::takeConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

// Waits for more while the request is incomplete; one request a connection.
void RunningCopy::readRequest(QLocalSocket* socket) {
    QDataStream in(socket);
    in.startTransaction();
    quint32 size = 0;
    in >> size;
    if (in.status() == QDataStream::Ok && size > largestRequest) {
        socket->abort();
        return;
    }
    QStringList arguments;
    QString workingFolder;
    in >> arguments >> workingFolder;
    if (!in.commitTransaction())
        return;
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->putChar(accepted);
    socket->flush();
    Q_EMIT requested(arguments, workingFolder);
}

} // namespace di3::app
