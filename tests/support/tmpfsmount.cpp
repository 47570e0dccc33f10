/*
 * Mounts a size-limited tmpfs over a temporary folder, or records why it could not.
 */
#include "support/tmpfsmount.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

TmpfsMount::TmpfsMount(const char* size) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = QByteArray("size=") + size + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        reason_ = QStringLiteral("cannot mount a tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

// The body runs before dir_ is destroyed, so the mount goes first; MNT_DETACH works even with
// files still open.
TmpfsMount::~TmpfsMount() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}
