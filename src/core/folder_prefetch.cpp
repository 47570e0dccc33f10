/*
 * Worker threads, started one at a time by add, fill slots that take removes from the front.
 * mutex_ guards the slots and counters, while the listing itself runs unlocked. With taken_ <=
 * next_ <= added_, folder number n is at index n - taken_.
 */
#include "core/folder_prefetch.h"

namespace di3::core {

FolderPrefetch::FolderPrefetch(const platform::FileSystem& fs, int threads, qsizetype ahead)
    : fs_(fs)
    , maxThreads_(threads)
    , ahead_(ahead) {}

FolderPrefetch::~FolderPrefetch() {
    {
        // Set under the lock, so a worker about to sleep cannot miss it.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void FolderPrefetch::add(const QString& folder) {
    {
        const std::lock_guard lock(mutex_);
        slots_.push_back({{folder, {}, {}}, false});
        ++added_;
        // A thread more while every one is busy and there is more to list than threads.
        if (idle_ == 0 && int(threads_.size()) < maxThreads_ && added_ - next_ > 0)
            threads_.emplace_back([this] { work(); });
    }
    work_.notify_one();
}

FolderPrefetch::Listed FolderPrefetch::take() {
    std::unique_lock lock(mutex_);
    // Needs pending() > 0, since front() on an empty deque is undefined.
    done_.wait(lock, [&] { return slots_.front().done; });
    Listed out = std::move(slots_.front().listed);
    slots_.pop_front();
    ++taken_;
    lock.unlock();
    work_.notify_one(); // the window ahead moved on
    return out;
}

void FolderPrefetch::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        work_.wait(lock, [&] { return stop_ || (next_ < added_ && next_ - taken_ < ahead_); });
        --idle_;
        if (stop_)
            return;
        // The reference outlives the unlock: a deque's push_back and pop_front leave other
        // elements in place, and take waits for done.
        Slot& slot = slots_[size_t(next_ - taken_)];
        ++next_;
        lock.unlock();
        Listed& listed = slot.listed;
        listed.error = fs_.listFolder(listed.folder, [&](const platform::DirEntry& e) {
            listed.entries.append(e);
            return true;
        });
        lock.lock();
        slot.done = true;
        done_.notify_one();
    }
}

} // namespace di3::core
