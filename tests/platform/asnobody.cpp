/*
 * Runs the body in a child that sheds its groups before its user, as setuid ends that right.
 */
#include "asnobody.h"

#include "support/childprocess.h"

#include <grp.h>
#include <unistd.h>

int runAsOrdinaryUser(const std::function<int()>& body) {
    return runInChild([&] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 99;
        return body();
    });
}
