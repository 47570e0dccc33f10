/*
 * Each call is forwarded unchanged to a wrapped file system, and path queries raise a counter on
 * the way. Queries made directly on the wrapper and queries made through a look-up it hands out go
 * to separate counters, so a test can tell the two routes apart. The look-ups write into the
 * wrapper's own counters by reference, so they must be dropped before the wrapper goes. Listings
 * and stats arrive only at that drop, so a test reads them after the operation has released its
 * look-ups.
 */
#pragma once

// CountingFileSystem: a FileSystem that answers through another one and counts what its callers ask of
// it, for tests that an operation's cost grows with its paths alone.
//
//   CountingFileSystem fs(t.fs());
//   savePlaylist(fs, keys, ...);
//   fs.counts.lookups;    // look-up contexts made
//   fs.counts.listings;   // folders the host look-ups listed, all contexts together
//   fs.counts.direct;     // path queries asked of the file system itself, outside a look-up

#include "platform/filesystem.h"
#include "platform/hostlookup.h"

class CountingFileSystem : public di3::platform::FileSystem {
public:
    // One look-up asked for three paths gives lookups 1 and lookupQueries 3, and leaves direct at
    // 0.
    struct Counts {
        qint64 lookups = 0;
        qint64 lookupQueries = 0; // paths asked of the look-ups
        qint64 listings = 0;
        qint64 stats = 0;
        qint64 direct = 0;
    };
    // Mutable because the query methods are const yet must count. The integers are plain and
    // unlocked, so calls must not come from several threads at once.
    mutable Counts counts;

    // Keeps only a reference, so the wrapped file system must outlive this object.
    explicit CountingFileSystem(di3::platform::FileSystem& inner)
        : inner_(inner) {}

    // Questions about drives and the program folder name no file to look up and leave the counters
    // alone.
    QList<di3::platform::DriveInfo> drives() const override { return inner_.drives(); }
    std::optional<di3::platform::DriveInfo> drive(QChar letter) const override { return inner_.drive(letter); }
    QString driveText(QChar letter) const override { return inner_.driveText(letter); }
    bool isDriveReady(const QString& d) const override { return inner_.isDriveReady(d); }
    QString programFolder() const override { return inner_.programFolder(); }

    std::optional<QString> hostPath(const QString& path) const override {
        ++counts.direct;
        return inner_.hostPath(path);
    }
    std::optional<QString> drivePath(const QString& host) const override { return inner_.drivePath(host); }
    // Counts the context here; its later queries go to lookupQueries, never to direct.
    std::unique_ptr<di3::platform::PathLookup> lookup() const override {
        ++counts.lookups;
        return std::make_unique<Lookup>(inner_.lookup(), counts);
    }

    bool fileExists(const QString& path) const override {
        ++counts.direct;
        return inner_.fileExists(path);
    }
    bool normalFileExists(const QString& path) const override {
        ++counts.direct;
        return inner_.normalFileExists(path);
    }
    bool folderExists(const QString& path) const override {
        ++counts.direct;
        return inner_.folderExists(path);
    }
    std::optional<di3::platform::FileInfo> info(const QString& path) const override {
        ++counts.direct;
        return inner_.info(path);
    }
    std::optional<di3::platform::FileId> fileId(const QString& path) const override {
        ++counts.direct;
        return inner_.fileId(path);
    }
    bool hasSubfolders(const QString& folder) const override {
        ++counts.direct;
        return inner_.hasSubfolders(folder);
    }
    // Counts one for the whole listing, however many entries are visited. A query the visitor
    // makes on this wrapper counts separately.
    di3::platform::FsError listFolder(const QString& folder, const di3::platform::DirVisitor& visit) const override {
        ++counts.direct;
        return inner_.listFolder(folder, visit);
    }

    // Reading and changing files is not counted, and checks the inner system makes on itself
    // meanwhile do not show either, since they never pass through this wrapper.
    di3::platform::FsError readFile(const QString& path, QByteArray& out, qint64 limit = -1) const override {
        return inner_.readFile(path, out, limit);
    }
    di3::platform::FsError readTail(const QString& path, qint64 count, QByteArray& out) const override {
        return inner_.readTail(path, count, out);
    }
    // C++ does not take default arguments from the overridden method, so they are repeated for
    // calls made through this type.
    di3::platform::FsError writeFile(const QString& path, const QByteArray& data,
                                     ReadOnly readOnly = ReadOnly::Refuse) override {
        return inner_.writeFile(path, data, readOnly);
    }

    di3::platform::FsError clearReadOnly(const QString& path) override { return inner_.clearReadOnly(path); }
    di3::platform::FsError copyFile(const QString& from, const QString& to,
                                    const di3::platform::CopyProgress& progress = {},
                                    ReadOnly readOnly = ReadOnly::Refuse) override {
        return inner_.copyFile(from, to, progress, readOnly);
    }
    di3::platform::FsError moveFile(const QString& from, const QString& to,
                                    const di3::platform::CopyProgress& progress = {},
                                    ReadOnly readOnly = ReadOnly::Refuse) override {
        return inner_.moveFile(from, to, progress, readOnly);
    }
    di3::platform::FsError renameFile(const QString& from, const QString& to) override {
        return inner_.renameFile(from, to);
    }
    di3::platform::FsError deleteFile(const QString& path, ReadOnly readOnly = ReadOnly::Refuse) override {
        return inner_.deleteFile(path, readOnly);
    }
    di3::platform::FsError createFolder(const QString& path) override { return inner_.createFolder(path); }
    // One comparison adds one, although it takes two paths.
    bool sameFile(const QString& a, const QString& b) const override {
        ++counts.direct;
        return inner_.sameFile(a, b);
    }

protected:
    // For derived classes; a call made through it bypasses the counters.
    di3::platform::FileSystem& inner() const { return inner_; }

private:
    // Answers through the inner look-up; a host look-up's system calls are added when it is dropped.
    class Lookup final : public di3::platform::PathLookup {
    public:
        Lookup(std::unique_ptr<di3::platform::PathLookup> inner, Counts& counts)
            : inner_(std::move(inner))
            , counts_(counts) {}
        // The inner look-up is still alive here, as members are destroyed after this body. One of
        // another type fails the cast and adds no listings or stats, though its queries were
        // counted.
        ~Lookup() override {
            if (const auto* host = dynamic_cast<const di3::platform::HostLookup*>(inner_.get())) {
                counts_.listings += host->calls().listings;
                counts_.stats += host->calls().stats;
            }
        }
        bool fileExists(const QString& path) override {
            ++counts_.lookupQueries;
            return inner_->fileExists(path);
        }
        std::optional<QString> hostPath(const QString& path) override {
            ++counts_.lookupQueries;
            return inner_->hostPath(path);
        }

    private:
        std::unique_ptr<di3::platform::PathLookup> inner_;
        // Refers to the wrapper's counters, so several look-ups add up in the same totals.
        Counts& counts_;
    };

    di3::platform::FileSystem& inner_;
};
