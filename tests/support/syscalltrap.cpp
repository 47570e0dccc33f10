/*
 * Builds short BPF programs and installs them as seccomp filters, so that chosen system calls of
 * the calling process end it or fail with a given errno. The programs begin alike: they allow a
 * call made under another architecture's numbering, then load the call number and compare it. The
 * public functions differ in what they compare and in the verdict a match gets, and all hand their
 * program to install().
 */
#include "support/syscalltrap.h"

#include <cerrno>
#include <cstddef>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace {

#if defined(__x86_64__)
constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned arch = 0;
#endif

// An unprivileged process may set a filter only after no_new_privs, so that prctl comes first; it
// stays set even if the second one fails. The kernel copies the program, so the caller's array
// need not outlive the call.
bool install(sock_filter* program, unsigned short length) {
    if (arch == 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    sock_fprog filter{length, program};
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

constexpr unsigned nr = offsetof(seccomp_data, nr);
constexpr unsigned archField = offsetof(seccomp_data, arch);

} // namespace

bool killAtRename() {
#ifdef __NR_rename
    constexpr unsigned plainRename = __NR_rename;
#else
    // Where there is no plain rename call, renameat is tested twice, which keeps the jump
    // distances below the same.
    constexpr unsigned plainRename = __NR_renameat;
#endif
    // Jump operands count the instructions to skip: the three tests skip 3, 2 and 1, all landing
    // on the final kill. Inserting an instruction means recounting them.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, archField),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, nr),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, plainRename, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    return install(program, sizeof program / sizeof program[0]);
}

bool noUnnamedFiles() {
    // openat's flags are its third argument; the low word holds O_TMPFILE's own bit.
    constexpr unsigned flags = offsetof(seccomp_data, args) + 2 * sizeof(__u64);
    // O_TMPFILE also contains O_DIRECTORY; testing that bit too would make ordinary folder opens
    // fail.
    constexpr unsigned tmpfileBit = __O_TMPFILE & ~O_DIRECTORY;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, archField),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, nr),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return install(program, sizeof program / sizeof program[0]);
}

bool failAt(Trapped call, int err) {
    std::vector<unsigned> calls;
    switch (call) {
    case Trapped::Rename:
#ifdef __NR_rename
        calls.push_back(__NR_rename);
#endif
        calls.insert(calls.end(), {__NR_renameat, __NR_renameat2});
        break;
    case Trapped::Fsync:
        calls = {__NR_fsync, __NR_fdatasync};
        break;
    case Trapped::Write:
        calls = {__NR_write, __NR_pwrite64, __NR_writev, __NR_pwritev, __NR_copy_file_range};
        break;
    }
    // One test per call, jumping to the failure at the end; the last test falls through to the call.
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, archField),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, nr),
    };
    // With three calls the distances are 3, 2 and 1, each passing the remaining tests and the
    // allow.
    for (size_t i = 0; i < calls.size(); ++i)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], __u8(calls.size() - i), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // The errno travels in the verdict's low 16 bits; the mask keeps err out of the action bits.
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(err) & SECCOMP_RET_DATA)));
    return install(program.data(), (unsigned short)program.size());
}
