/*
 * Drops two capabilities from the calling thread's effective set and puts the saved set back on
 * destruction.
 */
#include "support/withoutprivileges.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Both capability numbers are below 32, so their bits lie in data[0], the first of version 3's two
// words.
constexpr unsigned int overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool readCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool writeCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutPrivileges::WithoutPrivileges() {
    __user_cap_data_struct data[2]{};
    if (!readCaps(data) || !(data[0].effective & overrides))
        return;
    saved_ = data[0].effective;
    // The permitted set stays untouched, which lets the destructor raise the bits again.
    data[0].effective &= ~overrides;
    changed_ = writeCaps(data);
}

WithoutPrivileges::~WithoutPrivileges() {
    __user_cap_data_struct data[2]{};
    if (!changed_ || !readCaps(data))
        return;
    data[0].effective = saved_;
    writeCaps(data);
}
