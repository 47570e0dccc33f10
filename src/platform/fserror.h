#pragma once

#include <QString>

namespace di3::platform {

// A failed file-system call, numbered as the program's messages expect (53 file not found, 58 file already
// exists, 18 stopped by its caller, 70 access denied, 75 path/file access error, 76 path not found, 71 disk not ready,
// 61 disk full). number == 0 means success; test it with ok(). Ignoring a returned error is a compiler warning.
struct [[nodiscard]] FsError {
    int number = 0;
    QString description;

    bool ok() const { return number == 0; }

    static FsError fromErrno(int err);
    // An error with the Slovak description of its number ("Systém nemôže nájsť zadanú cestu." for 76).
    static FsError make(int number);
    // 75 for a source that changed while it was copied, which the copy would not hold whole.
    static FsError sourceChanged();
    static QString describe(int number);
    static int numberForErrno(int err);
};

namespace fserr {
inline constexpr int OutOfMemory = 7;
inline constexpr int Interrupted = 18;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIo = 57;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int TooManyFiles = 67;
inline constexpr int AccessDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DifferentDrive = 74;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
} // namespace fserr

} // namespace di3::platform
