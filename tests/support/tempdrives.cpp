/*
 * Gives tests drive letters backed by folders under one temporary directory, and fills them from
 * short text entries. The constructor enters the drives in the settings, builds the file system
 * from those settings and only then adds the entries, which need the mapping. Helpers that take a
 * drive path translate it through host() and root(); failed set-up steps are reported as test
 * failures and the run goes on. The destructor empties the directory itself.
 */
#include "support/tempdrives.h"

#include "platform/playerkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/hostpaths.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

TempDrives::TempDrives(std::initializer_list<std::string_view> tree, std::string_view letters) {
    if (!dir_.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
    // Tests never need a sound card; a window that plays a file must not depend on one.
    settings_.audioOutput = QStringLiteral("null");
    // Nor the players the machine has on PATH: none of the three is installed unless a test says otherwise.
    for (const di3::platform::PlayerKey& p : di3::platform::playerKeys) {
        const QString key = di3::platform::Settings::registryKey(QString::fromUtf16(p.root), QString::fromUtf16(p.key),
                                                                 QString::fromUtf16(p.value));
        settings_.registry.insert(key, QString());
    }
    // Letters "EC" make the folders e and c and map E and C to them. The first letter, here E,
    // becomes the drive of entries that name none.
    for (char c : letters) {
        const QChar letter = QChar(char16_t(c)).toUpper();
        const QString folder = dir_.path() + u'/' + letter.toLower();
        QDir().mkpath(folder);
        settings_.drives.insert(letter, folder);
        if (first_.isNull())
            first_ = letter;
    }
    fs_ = di3::platform::makeFileSystem(settings_);
    for (std::string_view entry : tree)
        add(entry);
}

TempDrives::~TempDrives() {
    // Byte by byte: a name that is not UTF-8 has no QString path to remove it by. Every folder is opened
    // up first, so that a test's read-only or unreadable folder goes too.
    const QByteArray top = QFile::encodeName(dir_.path());
    // FTW_PHYS keeps both walks from following symbolic links, so nothing behind a link is changed
    // or removed.
    nftw(
        top.constData(),
        [](const char* path, const struct stat* st, int type, struct FTW*) {
            // Adds the owner's rights and keeps the other bits: 0444 becomes 0744.
            if (type == FTW_D || type == FTW_DNR)
                chmod(path, (st->st_mode & 07777) | S_IRWXU);
            return 0;
        },
        16, FTW_PHYS);
    // FTW_DEPTH visits a folder after its contents, as remove() takes only empty folders.
    // Returning 0 carries the walk on past an entry that could not be removed.
    nftw(
        top.constData(),
        [](const char* path, const struct stat*, int, struct FTW*) {
            std::remove(path);
            return 0;
        },
        16, FTW_PHYS | FTW_DEPTH);
}

// The file system is built anew from the changed settings. The host folder is not created here.
void TempDrives::mapDrive(QChar letter, const QString& hostFolder) {
    settings_.drives.insert(letter.toUpper(), hostFolder);
    fs_ = di3::platform::makeFileSystem(settings_);
}

// With E as first drive, "Music/a.txt=x=1" becomes E:\Music\a.txt holding "x=1", since only the
// first equals sign splits. "C:Music/" becomes C:\Music\, and its trailing slash makes it a
// folder. Without an equals sign the file is empty.
void TempDrives::add(std::string_view entry) {
    const QString text = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
    const qsizetype eq = text.indexOf(u'=');
    QString path = eq < 0 ? text : text.left(eq);
    path.replace(u'/', u'\\');
    if (!(path.size() >= 2 && path.at(1) == u':'))
        path = QString(first_) + QStringLiteral(":\\") + path;
    else if (path.size() > 2 && path.at(2) != u'\\')
        path.insert(2, u'\\');
    if (path.endsWith(u'\\'))
        folder(path);
    else
        file(path, eq < 0 ? QByteArray() : text.mid(eq + 1).toUtf8());
}

void TempDrives::file(const QString& drivePath, const QByteArray& bytes) {
    const QString h = host(drivePath);
    QDir().mkpath(QFileInfo(h).absolutePath());
    QFile f(h);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << h.toStdString();
}

// Works on raw bytes, so hostBytes decides the name on disk instead of Qt's encoding; the drive's
// own folder is encoded as usual. The path must not be empty, as its first character picks the
// drive.
void TempDrives::hostFile(const QString& drivePath, const QByteArray& bytes) {
    const QString folder = root(drivePath.at(0));
    const QByteArray h = QFile::encodeName(folder) + di3::platform::hostBytes(host(drivePath).mid(folder.size()));
    // Creates each parent in turn. Results are ignored because most already exist; a missing
    // parent shows when the open below fails.
    for (qsizetype slash = h.indexOf('/', 1); slash > 0; slash = h.indexOf('/', slash + 1))
        (void)::mkdir(h.left(slash).constData(), 0755);
    const int fd = ::open(h.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        ADD_FAILURE() << "cannot write " << h.toStdString();
    if (fd >= 0)
        ::close(fd);
}

void TempDrives::folder(const QString& drivePath) {
    if (!QDir().mkpath(host(drivePath)))
        ADD_FAILURE() << "cannot create " << host(drivePath).toStdString();
}

void TempDrives::setMode(const QString& drivePath, int mode) {
    if (::chmod(QFile::encodeName(host(drivePath)).constData(), mode_t(mode)) != 0)
        ADD_FAILURE() << "chmod failed on " << host(drivePath).toStdString();
}

QString TempDrives::host(const QString& drivePath) const {
    const QString folder = root(drivePath.isEmpty() ? QChar() : drivePath.at(0));
    QString rest = drivePath.mid(2);
    rest.replace(u'\\', u'/');
    while (rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.isEmpty())
        return folder;
    return folder + (rest.startsWith(u'/') ? rest : u'/' + rest);
}

// The letter may have either case but needs a mapping: without one the result is a null string.
QString TempDrives::root(QChar letter) const {
    if (letter.isNull())
        return dir_.path();
    return settings_.drives.value(letter.toUpper());
}

bool TempDrives::exists(const QString& drivePath) const { return QFileInfo::exists(host(drivePath)); }

// A file that cannot be opened reads as empty, just like an empty one; exists() tells a missing
// file apart.
QByteArray TempDrives::read(const QString& drivePath) const {
    QFile f(host(drivePath));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
