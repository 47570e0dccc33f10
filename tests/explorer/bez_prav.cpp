/*
 * Removes the capabilities that bypass file permission checks from the calling thread's effective
 * set while a BezPrav object lives, then puts the saved set back.
 */
#include "bez_prav.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Both bits lie in the low 32, hence data[0]; version 3 spreads each set over two elements.
constexpr unsigned int prepisy = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool citaj(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct hlavicka{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &hlavicka, data) == 0;
}

bool zapis(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct hlavicka{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &hlavicka, data) == 0;
}

} // namespace

BezPrav::BezPrav() {
    __user_cap_data_struct data[2]{};
    if (!citaj(data) || !(data[0].effective & prepisy))
        return;
    povodne_ = data[0].effective;
    data[0].effective &= ~prepisy;
    zmenene_ = zapis(data);
}

BezPrav::~BezPrav() {
    __user_cap_data_struct data[2]{};
    if (!zmenene_ || !citaj(data))
        return;
    // Raising the bits again is possible because zapis() left the permitted set as it was.
    data[0].effective = povodne_;
    zapis(data);
}
