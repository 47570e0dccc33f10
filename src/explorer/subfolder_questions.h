#pragma once

#include "core/worker.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <QStringList>

#include <array>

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
    // Stops the runs under way and waits for them: they use the file system.
    ~SubfolderQuestions() override;

    void ask(const QStringList& folders);
    // Drops every question not answered yet and every answer not handed over: the nodes they were meant
    // for are gone.
    void forget();
    // True while an asked folder has not been answered.
    bool pending() const { return !waiting_.isEmpty() || busy_ > 0; }

Q_SIGNALS:
    // hasSubfolders[i] answers folders[i].
    void answered(const QStringList& folders, const QList<bool>& hasSubfolders);

private:
    // The questions wait on the disk more than on the processor: a few at once, whatever the core count.
    static constexpr int runs = 4;

    // Gives the next waiting batch to each idle run.
    void dispatch();

    const platform::FileSystem& fs_;
    QQueue<QStringList> waiting_; // batches not given to a run yet
    std::array<bool, runs> idle_;
    int busy_ = 0;
    std::array<core::Worker, runs> workers_; // last: their threads end before the fields they use go
};

} // namespace di3::explorer
