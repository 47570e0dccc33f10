#pragma once

// StoppingFileSystem: the real file system, whose look-ups request a stop as they are first asked about a
// path containing a given text, so that a test can stop work in the middle of its items.
//
//   std::stop_source stop;
//   StoppingFileSystem fs(t.fs(), u"\\sub\\"_s, stop);
//   savePlaylist(fs, keys, ..., stop.get_token());

#include "support/countingfs.h"

#include <stop_token>

class StoppingFileSystem : public CountingFileSystem {
public:
    StoppingFileSystem(di3::platform::FileSystem& inner, const QString& at, std::stop_source& stop)
        : CountingFileSystem(inner)
        , at_(at)
        , stop_(stop) {}

    std::unique_ptr<di3::platform::PathLookup> lookup() const override {
        return std::make_unique<Lookup>(CountingFileSystem::lookup(), at_, stop_);
    }

private:
    class Lookup final : public di3::platform::PathLookup {
    public:
        Lookup(std::unique_ptr<di3::platform::PathLookup> inner, const QString& at, std::stop_source& stop)
            : inner_(std::move(inner))
            , at_(at)
            , stop_(stop) {}
        bool fileExists(const QString& path) override {
            asked(path);
            return inner_->fileExists(path);
        }
        std::optional<QString> hostPath(const QString& path) override {
            asked(path);
            return inner_->hostPath(path);
        }
        void prefetch(const QStringList& paths) override { inner_->prefetch(paths); }
        bool slow(const QString& path) override { return inner_->slow(path); }

    private:
        void asked(const QString& path) {
            if (path.contains(at_, Qt::CaseInsensitive))
                stop_.request_stop();
        }
        std::unique_ptr<di3::platform::PathLookup> inner_;
        const QString& at_;
        std::stop_source& stop_;
    };

    QString at_;
    std::stop_source& stop_;
};
