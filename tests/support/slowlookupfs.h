#pragma once

// SlowLookupFileSystem: a CountingFileSystem whose look-ups say, when `share` is set, that every stat waits
// for a round trip, as on a network share; each look-up then fetches ahead through the real one, and the
// file system records how many paths each prefetch was given.
//
//   SlowLookupFileSystem fs(t.fs(), true);
//   ulozit_playlist(fs, keys, ...);
//   fs.batches;   // the size of each prefetch, in order

#include "support/countingfs.h"

#include <vector>

class SlowLookupFileSystem final : public CountingFileSystem {
public:
    SlowLookupFileSystem(di3::platform::FileSystem& inner, bool share)
        : CountingFileSystem(inner)
        , share_(share) {}

    std::unique_ptr<di3::platform::PathLookup> lookup() const override {
        return std::make_unique<Lookup>(inner().lookup(), share_, batches);
    }

    mutable std::vector<qsizetype> batches;

private:
    class Lookup final : public di3::platform::PathLookup {
    public:
        Lookup(std::unique_ptr<di3::platform::PathLookup> inner, bool share, std::vector<qsizetype>& batches)
            : inner_(std::move(inner))
            , share_(share)
            , batches_(batches) {}
        bool fileExists(const QString& path) override { return inner_->fileExists(path); }
        std::optional<QString> hostPath(const QString& path) override { return inner_->hostPath(path); }
        void prefetch(const QStringList& paths) override {
            batches_.push_back(paths.size());
            inner_->prefetch(paths);
        }
        bool slow(const QString&) override { return share_; }

    private:
        std::unique_ptr<di3::platform::PathLookup> inner_;
        const bool share_;
        std::vector<qsizetype>& batches_;
    };

    const bool share_;
};
