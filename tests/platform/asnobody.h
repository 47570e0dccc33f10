#pragma once

#include <functional>

// Runs `body` in a child process that has given up root (user and group 65534), so that permission checks
// apply as they do for an ordinary user; without root it runs in a child as the current user. Returns the
// child's exit code: body's return value, or 100 + signal when it died, or -1 when the child could not start.
// The folders the body touches must be reachable by that user.
int runAsOrdinaryUser(const std::function<int()>& body);
