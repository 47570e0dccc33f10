#pragma once

// While it lives, the calling thread loses the permission overrides a root process has (reading and
// searching any folder, writing any file), so mode bits apply to it as to an ordinary user. Without those
// overrides to begin with, it changes nothing. Capabilities are per thread on Linux; the widgets all run
// on this one.
class WithoutPrivileges {
public:
    WithoutPrivileges();
    ~WithoutPrivileges();
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

private:
    unsigned int saved_ = 0; // the effective set's first word as it was
    bool changed_ = false;
};
