#pragma once

#include <functional>

// Runs `body` in a forked child process and returns its exit code: body's return value, 100 + the signal
// when it died of one, or -1 when the child could not start. For what must not touch the test process: a
// kill, a resource limit, a measure of memory.
int runInChild(const std::function<int()>& body);
