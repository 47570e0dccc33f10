#pragma once

// Faults forced at exact system calls of the calling process (a seccomp filter, for a child made with
// runInChild: it cannot be taken back). False where the filter cannot be installed.

// The process is killed (SIGSYS) as it calls rename, renameat or renameat2.
bool killAtRename();
// The calls failAt can make fail, each kind with all its forms.
enum class Trapped {
    Rename, // rename, renameat, renameat2
    Fsync,  // fsync, fdatasync
    Write,  // write, pwrite64, writev, pwritev, copy_file_range: every way a file's content is written
};
// Every later call of the kind fails with err (EIO, ENOSPC) and does nothing, as a failing disk or a full
// one makes it fail. Output to the terminal fails too: a child that traps writes reports by its exit code.
bool failAt(Trapped call, int err);
// Opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on file systems without unnamed files.
bool noUnnamedFiles();
