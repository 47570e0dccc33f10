#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {

// Asks "does this folder have subfolders?" (FileSystem::hasSubfolders) of many folders away from the GUI
// thread, in a few parallel runs, and hands the answers over on the thread that owns this object, a batch
// at a time, the folders asked first answered first. The folder tree puts its expand marks in with them.
class SubfolderQuestions final : public QObject {
    Q_OBJECT
public:
    explicit SubfolderQuestions(const platform::FileSystem& fs, QObject* parent = nullptr);
    // Waits for the runs under way: they use the file system.
    ~SubfolderQuestions() override;

    void ask(const QStringList& folders);
    // Drops every answer not handed over yet: the nodes it was meant for are gone.
    void forget();
    // True while an asked folder has not been answered.
    bool pending() const { return batches_ > 0; }

Q_SIGNALS:
    // hasSubfolders[i] answers folders[i].
    void answered(const QStringList& folders, const QList<bool>& hasSubfolders);

private:
    const platform::FileSystem& fs_;
    QThreadPool pool_;
    // Bumped by forget(); a run stops, and its batch is dropped, once the round it belongs to is over.
    std::atomic_int round_ = 0;
    int batches_ = 0; // batches of the current round not handed over yet
};

} // namespace di3::explorer
