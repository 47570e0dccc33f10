#include "explorer/subfolder_questions.h"

#include "explorer/rozne_api.h"
#include "platform/filesystem.h"

namespace di3::explorer {

namespace {

// Small enough that the first answers arrive soon, large enough that handing a batch over costs little
// next to its questions.
constexpr qsizetype batchSize = 256;
// On a share, the questions of one batch are asked this many at once.
constexpr int batchThreads = 8;

} // namespace

SubfolderQuestions::SubfolderQuestions(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs)
    , workers_{core::Worker(this), core::Worker(this), core::Worker(this), core::Worker(this)} {
    idle_.fill(true);
}

SubfolderQuestions::~SubfolderQuestions() = default;

void SubfolderQuestions::ask(const QStringList& folders) {
    for (qsizetype from = 0; from < folders.size(); from += batchSize)
        waiting_.enqueue(folders.mid(from, batchSize));
    dispatch();
}

void SubfolderQuestions::dispatch() {
    for (int run = 0; run < runs && !waiting_.isEmpty(); ++run) {
        if (!idle_[size_t(run)])
            continue;
        idle_[size_t(run)] = false;
        ++busy_;
        workers_[size_t(run)].start(
            [this, run, batch = waiting_.dequeue()](std::stop_token stop, const core::Worker::Deliver& deliver) {
                const QList<bool> answers = haveSubfolders(fs_, batch, batchThreads, stop);
                if (stop.stop_requested())
                    return; // forgotten: nobody waits for the rest
                deliver([this, run, batch, answers] {
                    idle_[size_t(run)] = true;
                    --busy_;
                    Q_EMIT answered(batch, answers);
                    dispatch();
                });
            });
    }
}

void SubfolderQuestions::forget() {
    waiting_.clear();
    for (core::Worker& w : workers_)
        w.stop();
    idle_.fill(true);
    busy_ = 0;
}

} // namespace di3::explorer
