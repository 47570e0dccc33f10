#include "explorer/subfolder_questions.h"

#include "platform/filesystem.h"

namespace di3::explorer {

namespace {

// Small enough that the first answers arrive soon, large enough that handing a batch over costs little
// next to its questions.
constexpr qsizetype batch_size = 256;

} // namespace

SubfolderQuestions::SubfolderQuestions(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs) {
    // The questions wait on the disk more than on the processor: a few at once, whatever the core count.
    pool_.setMaxThreadCount(4);
}

SubfolderQuestions::~SubfolderQuestions() {
    forget();
    pool_.waitForDone();
}

void SubfolderQuestions::ask(const QStringList& folders) {
    const int round = round_;
    for (qsizetype from = 0; from < folders.size(); from += batch_size) {
        const QStringList batch = folders.mid(from, batch_size);
        ++batches_;
        pool_.start([this, batch, round] {
            QList<bool> answers;
            answers.reserve(batch.size());
            for (const QString& folder : batch) {
                if (round_ != round)
                    return; // forgotten: nobody waits for the rest
                answers.append(fs_.hasSubfolders(folder));
            }
            // Runs on this object's thread; the object outlives the run, as its destructor waits for it.
            QMetaObject::invokeMethod(
                this,
                [this, batch, answers, round] {
                    if (round_ != round)
                        return;
                    --batches_;
                    Q_EMIT answered(batch, answers);
                },
                Qt::QueuedConnection);
        });
    }
}

void SubfolderQuestions::forget() {
    ++round_;
    batches_ = 0;
}

} // namespace di3::explorer
