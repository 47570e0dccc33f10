// The floor of the program's start-up (bench/startup.sh): a minimal Qt Widgets program that shows a window
// with two trees, as many rows as the program's start-up shows (20 folders, 200 files), and ends after its
// first paint, as `di3 --quit-after-startup` does.

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* folders = new QTreeWidget;
    auto* files = new QTreeWidget;
    layout->addWidget(folders);
    layout->addWidget(files);
    auto* root = new QTreeWidgetItem(folders, QStringList{QStringLiteral("E:")});
    for (int i = 0; i < 20; ++i)
        new QTreeWidgetItem(root, QStringList{QStringLiteral("Folder %1").arg(i)});
    root->setExpanded(true);
    for (int i = 0; i < 200; ++i)
        new QTreeWidgetItem(files, QStringList{QStringLiteral("Track %1.mp3").arg(i, 3, 10, QLatin1Char('0'))});
    window.resize(449, 491);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
