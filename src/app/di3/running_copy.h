#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QStringList>

namespace di3::app {

// One running copy of the program per user and display: the first start listens on a local socket in the
// user's runtime folder; a later start hands its arguments over that socket and ends. A socket left behind
// by a copy that was killed is taken over; a lock file beside it makes two starts at the same moment end
// with one copy. Without a runtime folder every start runs on its own.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    // $XDG_RUNTIME_DIR/di3-<display>.socket; "" when there is no runtime folder.
    static QString socketPath();

    explicit RunningCopy(QString socketPath, QObject* parent = nullptr);

    enum class Start {
        First,      // this is the running copy now: requests() arrive
        HandedOver, // a running copy took the arguments
        Alone,      // no runtime folder, or the socket could not be had: run without one
    };
    Start start(const QStringList& arguments, const QString& workingFolder);

    // A handed-over request must arrive within this time once connected; a running copy that does not
    // answer in time leaves the new start to run on its own.
    static constexpr int answerMs = 30000;

Q_SIGNALS:
    // A later start's arguments (without the program's name) and its working folder.
    void requested(const QStringList& arguments, const QString& workingFolder);

private:
    void takeConnection();
    void readRequest(QLocalSocket* socket);

    QString path_;
    QLocalServer server_;
};

} // namespace di3::app
