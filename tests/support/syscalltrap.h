#pragma once

// Faults forced at exact system calls of the calling process (a seccomp filter, for a child made with
// runInChild: it cannot be taken back). False where the filter cannot be installed.

// The process is killed (SIGSYS) as it calls rename, renameat or renameat2.
bool killAtRename();
// Opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on file systems without unnamed files.
bool noUnnamedFiles();
