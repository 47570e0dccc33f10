#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Runs `body` in a forked child process and returns its exit code: body's return value, 100 + the signal
// when it died of one, or -1 when the child could not start. For what must not touch the test process: a
// kill, a resource limit, a measure of memory.
int runInChild(const std::function<int()>& body);

// What `work` did in a child process: the peak memory it added to the child's resident size at the start
// (a fork's peak starts there, so the test process's own heap cannot blur it), and the value it returned.
struct ChildPeak {
    qint64 grown = -1;
    qint64 value = -1;
};
std::optional<ChildPeak> peakInChild(const std::function<qint64()>& work);

// Writes `bytes` times the byte pattern (repeated), then `tail`, without holding the file's size in memory.
void writeRepeated(const QString& host, const QByteArray& pattern, qint64 bytes, const QByteArray& tail = {});
