#pragma once

// GatedFileSystem: the real file system with a gate in front of one folder, so that a test can hold a
// worker inside a listing or a subfolder question and act while it waits there.
//
//   GatedFileSystem g(fs, u"E:\\Big\\F002\\"_s);   // listFolder and hasSubfolders of that folder wait
//   ... start the work ...;  wait until g.held();  ... act ...;  g.open();  wait until g.passed() == 1;
//
// The gate holds every call for the folder (compared case-insensitively) until open(); the destructor
// opens it, so a worker never waits for ever. With HoldReads::yes it also holds readFile of the files in it.
#include "platform/filesystem.h"

#include <QString>

#include <condition_variable>
#include <mutex>

class GatedFileSystem : public di3::platform::FileSystem {
public:
    enum class HoldReads { no, yes };
    GatedFileSystem(di3::platform::FileSystem& inner, const QString& folder, HoldReads holdReads = HoldReads::no)
        : inner_(inner)
        , folder_(folder)
        , holdReads_(holdReads == HoldReads::yes) {}
    ~GatedFileSystem() override { open(); }

    // Lets every held call and every later one through.
    void open() {
        const std::lock_guard lock(m_);
        open_ = true;
        changed_.notify_all();
    }
    // A call waits at the gate.
    bool held() const {
        const std::lock_guard lock(m_);
        return held_ > 0;
    }
    // How many calls for the folder have been let through and have returned.
    int passed() const {
        const std::lock_guard lock(m_);
        return passed_;
    }

    QList<di3::platform::DriveInfo> drives() const override { return inner_.drives(); }
    std::optional<di3::platform::DriveInfo> drive(QChar letter) const override { return inner_.drive(letter); }
    QString driveText(QChar letter) const override { return inner_.driveText(letter); }
    bool isDriveReady(const QString& drive) const override { return inner_.isDriveReady(drive); }
    QString programFolder() const override { return inner_.programFolder(); }
    std::optional<QString> hostPath(const QString& path) const override { return inner_.hostPath(path); }
    std::optional<QString> drivePath(const QString& hostPath) const override { return inner_.drivePath(hostPath); }
    std::unique_ptr<di3::platform::PathLookup> lookup() const override { return inner_.lookup(); }
    bool fileExists(const QString& path) const override { return inner_.fileExists(path); }
    bool normalFileExists(const QString& path) const override { return inner_.normalFileExists(path); }
    bool folderExists(const QString& path) const override { return inner_.folderExists(path); }
    std::optional<di3::platform::FileInfo> info(const QString& path) const override { return inner_.info(path); }
    std::optional<di3::platform::FileId> fileId(const QString& path) const override { return inner_.fileId(path); }
    bool hasSubfolders(const QString& folder) const override {
        const bool gated = pass(folder);
        const bool answer = inner_.hasSubfolders(folder);
        returned(gated);
        return answer;
    }
    di3::platform::FsError listFolder(const QString& folder, const di3::platform::DirVisitor& visit) const override {
        const bool gated = pass(folder);
        di3::platform::FsError error = inner_.listFolder(folder, visit);
        returned(gated);
        return error;
    }
    di3::platform::FsError readFile(const QString& path, QByteArray& out, qint64 limit) const override {
        const bool gated = holdReads_ && pass(path.left(path.lastIndexOf(u'\\') + 1));
        di3::platform::FsError error = inner_.readFile(path, out, limit);
        returned(gated);
        return error;
    }
    di3::platform::FsError readTail(const QString& path, qint64 count, QByteArray& out) const override {
        return inner_.readTail(path, count, out);
    }
    di3::platform::FsError writeFile(const QString& path, const QByteArray& data, ReadOnly readOnly) override {
        return inner_.writeFile(path, data, readOnly);
    }
    di3::platform::FsError clearReadOnly(const QString& path) override { return inner_.clearReadOnly(path); }
    di3::platform::FsError copyFile(const QString& from, const QString& to, const di3::platform::CopyProgress& progress,
                                    ReadOnly readOnly) override {
        return inner_.copyFile(from, to, progress, readOnly);
    }
    di3::platform::FsError moveFile(const QString& from, const QString& to, const di3::platform::CopyProgress& progress,
                                    ReadOnly readOnly) override {
        return inner_.moveFile(from, to, progress, readOnly);
    }
    di3::platform::FsError renameFile(const QString& from, const QString& to) override {
        return inner_.renameFile(from, to);
    }
    di3::platform::FsError deleteFile(const QString& path, ReadOnly readOnly) override {
        return inner_.deleteFile(path, readOnly);
    }
    di3::platform::FsError createFolder(const QString& path) override { return inner_.createFolder(path); }
    bool sameFile(const QString& a, const QString& b) const override { return inner_.sameFile(a, b); }

private:
    // Waits at the gate when the call is for the folder; true then.
    bool pass(const QString& folder) const {
        QString f = folder;
        if (!f.endsWith(u'\\'))
            f += u'\\';
        if (f.compare(folder_, Qt::CaseInsensitive) != 0)
            return false;
        std::unique_lock lock(m_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --held_;
        return true;
    }
    void returned(bool gated) const {
        if (!gated)
            return;
        const std::lock_guard lock(m_);
        ++passed_;
    }

    di3::platform::FileSystem& inner_;
    const QString folder_;
    const bool holdReads_;
    mutable std::mutex m_;
    mutable std::condition_variable changed_;
    mutable int held_ = 0;
    mutable int passed_ = 0;
    bool open_ = false;
};
