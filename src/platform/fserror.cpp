#include "platform/fserror.h"

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

QString FsError::describe(int number) {
    // The run-time library's wording, which the program's error messages show after "Výpis správy chyby:".
    switch (number) {
    case 0:
        return {};
    case fserr::OutOfMemory:
        return QStringLiteral("Out of memory");
    case fserr::Interrupted:
        return QStringLiteral("User interrupt occurred");
    case fserr::BadFileName:
        return QStringLiteral("Bad file name or number");
    case fserr::FileNotFound:
        return QStringLiteral("File not found");
    case fserr::DeviceIo:
        return QStringLiteral("Device I/O error");
    case fserr::FileExists:
        return QStringLiteral("File already exists");
    case fserr::DiskFull:
        return QStringLiteral("Disk full");
    case fserr::TooManyFiles:
        return QStringLiteral("Too many files");
    case fserr::AccessDenied:
        return QStringLiteral("Permission denied");
    case fserr::DiskNotReady:
        return QStringLiteral("Disk not ready");
    case fserr::DifferentDrive:
        return QStringLiteral("Can't rename with different drive");
    case fserr::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case fserr::PathNotFound:
        return QStringLiteral("Path not found");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

FsError FsError::make(int number) { return FsError{number, describe(number)}; }

FsError FsError::sourceChanged() {
    return FsError{fserr::PathFileAccess,
                   describe(fserr::PathFileAccess) + u" (zdrojový súbor sa počas kopírovania zmenil)"_s};
}

int FsError::numberForErrno(int err) {
    switch (err) {
    case 0:
        return 0;
    case ENOENT:
        return fserr::FileNotFound;
    case ENOTDIR:
        return fserr::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return fserr::AccessDenied;
    case EEXIST:
    case ENOTEMPTY:
        return fserr::FileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return fserr::DiskFull;
    case EIO:
        return fserr::DeviceIo;
    case EMFILE:
    case ENFILE:
        return fserr::TooManyFiles;
    case ENOMEM:
        return fserr::OutOfMemory;
    case EXDEV:
        return fserr::DifferentDrive;
    case ENAMETOOLONG:
    case EILSEQ:
        return fserr::BadFileName;
    case ECANCELED:
        return fserr::Interrupted;
    case ENOMEDIUM:
        return fserr::DiskNotReady;
    default:
        return fserr::PathFileAccess;
    }
}

FsError FsError::fromErrno(int err) {
    const int number = numberForErrno(err);
    if (number == 0)
        return {};
    if (number == fserr::PathFileAccess && err != EISDIR && err != EINVAL) // keep the cause of rare failures visible
        return FsError{number, describe(number) + u" ("_s + QString::fromLocal8Bit(std::strerror(err)) + u')'};
    return make(number);
}

} // namespace di3::platform
