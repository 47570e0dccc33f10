// A stand-in for a file manager in the drag tests under Xvfb: another X client that takes a drop and writes
// down what it carried, or drags files out as file URIs only, as file managers do.
//
//   file_manager_peer target X Y OUT     a window at X,Y; the first drop's formats, text and URIs go to OUT
//   file_manager_peer source X Y URI...  a window at X,Y; a drag with the mouse from it carries the URIs
//
// It prints "ready" once its window is on the screen. The target ends after its drop; the source prints
// "dropped" and the drop action after its drag and stays, serving the drag's data, until it is ended.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class Target : public QWidget {
public:
    explicit Target(QString out)
        : out_(std::move(out)) {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override {
        const QMimeData* d = e->mimeData();
        QByteArray report = "formats: " + d->formats().join(u' ').toUtf8() + '\n';
        if (d->hasFormat(QStringLiteral("text/plain")))
            report += "text: " + d->text().toUtf8() + '\n';
        for (const QUrl& u : d->urls())
            report += "uri: " + u.toEncoded() + '\n';
        e->setDropAction(Qt::CopyAction);
        e->accept();
        QFile f(out_);
        if (f.open(QIODevice::WriteOnly))
            f.write(report);
        f.close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QString out_;
};

class Source : public QWidget {
public:
    explicit Source(QList<QUrl> uris)
        : uris_(std::move(uris)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (started_ || !(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
            return;
        started_ = true;
        auto* data = new QMimeData;
        data->setUrls(uris_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The drop's target asks for the data after exec() has returned: the program stays, as a file
        // manager does, until it is ended.
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("dropped %d\n", int(done));
        std::fflush(stdout);
    }

private:
    QList<QUrl> uris_;
    QPoint pressed_;
    bool started_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 5 || (args[1] != u"target" && args[1] != u"source")) {
        std::fputs("usage: file_manager_peer target X Y OUT | source X Y URI...\n", stderr);
        return 2;
    }
    std::unique_ptr<QWidget> w;
    if (args[1] == u"target") {
        w = std::make_unique<Target>(args[4]);
    } else {
        QList<QUrl> uris;
        for (qsizetype i = 4; i < args.size(); ++i)
            uris << QUrl::fromEncoded(args[i].toUtf8());
        w = std::make_unique<Source>(uris);
    }
    w->setWindowTitle(QStringLiteral("file manager"));
    w->setGeometry(args[2].toInt(), args[3].toInt(), 200, 150);
    w->show();
    QTimer seen;
    QObject::connect(&seen, &QTimer::timeout, [&] {
        if (!w->windowHandle() || !w->windowHandle()->isExposed())
            return;
        seen.stop();
        std::puts("ready");
        std::fflush(stdout);
    });
    seen.start(20);
    return app.exec();
}
