/*
 * Turns errno values into the program's error numbers and pairs each number with a Slovak text.
 * fromErrno chains the steps: numberForErrno picks the number, then make adds the text from
 * describe. Several errno values share one number, so the cause cannot be read back from it; for
 * rare failures fromErrno therefore adds the system's own wording.
 */
#include "platform/fserror.h"

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace di3::platform {

QString FsError::describe(int number) {
    // Worded as a Slovak Windows words the matching system error; the program's error messages show it after
    // "Výpis správy chyby:" or "chybová správa:".
    switch (number) {
    // Success has no text, so make(0) equals a default FsError.
    case 0:
        return {};
    case fserr::OutOfMemory:
        return u"Na spracovanie tohto príkazu nie je k dispozícii dostatok pamäte."_s;
    case fserr::Interrupted:
        return u"Operácia bola zrušená používateľom."_s;
    case fserr::BadFileName:
        return u"Názov súboru, adresára alebo označenie jednotky má nesprávnu syntax."_s;
    case fserr::FileNotFound:
        return u"Systém nemôže nájsť zadaný súbor."_s;
    case fserr::DeviceIo:
        return u"Požiadavku nebolo možné vykonať z dôvodu chyby vstupného alebo výstupného zariadenia."_s;
    case fserr::FileExists:
        return u"Súbor už existuje."_s;
    case fserr::DiskFull:
        return u"Na disku nie je dostatok miesta."_s;
    case fserr::TooManyFiles:
        return u"Systém nemôže otvoriť ďalší súbor, otvorených je príliš veľa súborov."_s;
    case fserr::AccessDenied:
        return u"Prístup bol odmietnutý."_s;
    case fserr::DiskNotReady:
        return u"Zariadenie nie je pripravené."_s;
    case fserr::DifferentDrive:
        return u"Systém nemôže presunúť súbor na inú diskovú jednotku."_s;
    case fserr::PathFileAccess:
        return u"K ceste alebo súboru nie je možné pristúpiť."_s;
    case fserr::PathNotFound:
        return u"Systém nemôže nájsť zadanú cestu."_s;
    default:
        return u"Chyba definovaná aplikáciou alebo objektom."_s;
    }
}

FsError FsError::make(int number) { return FsError{number, describe(number)}; }

FsError FsError::sourceChanged() {
    // Keeps number 75 and only extends its text, so code that tests the number sees an ordinary
    // path or file access error.
    return FsError{fserr::PathFileAccess,
                   describe(fserr::PathFileAccess) + u" (zdrojový súbor sa počas kopírovania zmenil)"_s};
}

int FsError::numberForErrno(int err) {
    switch (err) {
    // Without this case success would fall to the default and become 75.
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
    // copyContents returns ECANCELED when its callback answers false, so a stopped copy becomes 18
    // here.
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
    // ELOOP, for example, has no case above and gets 75: the text loses its final full stop, then
    // the strerror wording follows in brackets with a new full stop. EISDIR and EINVAL keep the
    // plain text.
    if (number == fserr::PathFileAccess && err != EISDIR && err != EINVAL) // keep the cause of rare failures visible
        return FsError{number,
                       describe(number).chopped(1) + u" ("_s + QString::fromLocal8Bit(std::strerror(err)) + u")."_s};
    return make(number);
}

} // namespace di3::platform
