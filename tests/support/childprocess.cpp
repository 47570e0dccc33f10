/*
 * Forks the test process so that work runs in a copy of it, and brings the outcome back as an exit
 * code or, for a memory measurement, as two numbers through a pipe. peakInChild runs its work
 * through runInChild, so both share one way of waiting. writeRepeated stands apart and writes in
 * the calling process.
 */
#include "support/childprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    // _exit runs no exit handlers or static destructors, which belong to the parent. Only the low
    // eight bits arrive: 256 reads as 0.
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : -1;
}

namespace {

// Resident bytes of this process now.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

std::optional<ChildPeak> peakInChild(const std::function<qint64()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    const int code = runInChild([&] {
        ::close(pipeFds[0]);
        const qint64 before = residentBytes();
        const qint64 value = work();
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        const qint64 result[2] = {qint64(usage.ru_maxrss) * 1024 - before, value};
        return ::write(pipeFds[1], result, sizeof result) == sizeof result ? 0 : 1;
    });
    ::close(pipeFds[1]);
    // Read only after the child has been reaped: sixteen bytes fit in the pipe's buffer, so its
    // write never waits for a reader.
    qint64 result[2] = {-1, -1};
    const bool got = ::read(pipeFds[0], result, sizeof result) == sizeof result;
    ::close(pipeFds[0]);
    if (code != 0 || !got)
        return std::nullopt;
    return ChildPeak{result[0], result[1]};
}

void writeRepeated(const QString& host, const QByteArray& pattern, qint64 bytes, const QByteArray& tail) {
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray chunk;
    // The pattern must not be empty, since only its growth ends this loop.
    while (chunk.size() < 1024 * 1024)
        chunk += pattern;
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        ASSERT_TRUE(f.write(chunk.constData(), qMin<qint64>(left, chunk.size())) > 0);
    ASSERT_EQ(f.write(tail), tail.size());
}
