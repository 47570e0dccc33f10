#pragma once

// SlowLookupFileSystem: a CountingFileSystem whose look-ups say, when `share` is set, that every stat waits
// for a round trip, as on a network share; each look-up then fetches ahead through the real one, and the
// file system records how many paths each prefetch was given.
//
//   SlowLookupFileSystem fs(t.fs(), true);
//   savePlaylist(fs, keys, ...);
//   fs.batches();   // the size of each prefetch, in order

#include "support/countingfs.h"

#include <mutex>
#include <numeric>
#include <vector>

class SlowLookupFileSystem : public CountingFileSystem {
public:
    SlowLookupFileSystem(di3::platform::FileSystem& inner, bool share)
        : CountingFileSystem(inner)
        , share_(share) {}

    std::unique_ptr<di3::platform::PathLookup> lookup() const override {
        return std::make_unique<Lookup>(inner().lookup(), *this);
    }

    // Look-ups run on workers too.
    std::vector<qsizetype> batches() const {
        const std::lock_guard lock(mutex_);
        return batches_;
    }
    qsizetype prefetched() const {
        const std::vector<qsizetype> all = batches();
        return std::accumulate(all.begin(), all.end(), qsizetype(0));
    }

protected:
    bool share() const { return share_; }

private:
    class Lookup final : public di3::platform::PathLookup {
    public:
        Lookup(std::unique_ptr<di3::platform::PathLookup> inner, const SlowLookupFileSystem& fs)
            : inner_(std::move(inner))
            , fs_(fs) {}
        bool fileExists(const QString& path) override { return inner_->fileExists(path); }
        std::optional<QString> hostPath(const QString& path) override { return inner_->hostPath(path); }
        void prefetch(const QStringList& paths) override {
            {
                const std::lock_guard lock(fs_.mutex_);
                fs_.batches_.push_back(paths.size());
            }
            inner_->prefetch(paths);
        }
        bool slow(const QString&) override { return fs_.share_; }

    private:
        std::unique_ptr<di3::platform::PathLookup> inner_;
        const SlowLookupFileSystem& fs_;
    };

    const bool share_;
    mutable std::mutex mutex_;
    mutable std::vector<qsizetype> batches_;
};
