#include "playback/mpvlibrary.h"

#include <QFile>
#include <QHash>

#include <mutex>

#include <dlfcn.h>

namespace di3::playback {

namespace {

struct Loaded {
    MpvLibrary functions{};
    QString why; // empty when loaded
};

template <class Function>
bool resolve(void* handle, const char* symbol, Function& function, QString& why) {
    function = reinterpret_cast<Function>(::dlsym(handle, symbol));
    if (!function) {
        const char* error = ::dlerror();
        why = error ? QString::fromLocal8Bit(error) : QString::fromLatin1(symbol);
    }
    return function != nullptr;
}

// Resolves every function from an opened library; false with the reason in `l.why` when one is missing or
// the library is of another major client API version than the header this was built with (its functions
// and structures may differ).
bool resolveAll(void* handle, const QString& name, Loaded& l) {
    decltype(&::mpv_client_api_version) version = nullptr;
    if (!resolve(handle, "mpv_client_api_version", version, l.why))
        return false;
    if (version() >> 16 != MPV_CLIENT_API_VERSION >> 16) {
        l.why = QStringLiteral("%1: client API %2, not %3").arg(name).arg(version() >> 16).arg(MPV_CLIENT_API_VERSION >> 16);
        return false;
    }
    MpvLibrary& f = l.functions;
#define DI3_MPV_RESOLVE(member, symbol) &&resolve(handle, #symbol, f.member, l.why)
    return true DI3_MPV_FUNCTIONS(DI3_MPV_RESOLVE);
#undef DI3_MPV_RESOLVE
}

Loaded load(const QString& name) {
    Loaded l;
    void* handle = ::dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        l.why = QString::fromLocal8Bit(::dlerror());
    else if (!resolveAll(handle, name, l))
        ::dlclose(handle);
    // A library in use is never closed: libmpv keeps threads and global state until the process ends.
    return l;
}

} // namespace

const MpvLibrary* mpvLibrary(const QString& name, QString& why) {
    static std::mutex mutex;
    static QHash<QString, Loaded> libraries;
    const std::lock_guard lock(mutex);
    auto it = libraries.find(name);
    if (it == libraries.end())
        it = libraries.insert(name, load(name));
    why = it->why;
    return why.isEmpty() ? &it->functions : nullptr;
}

} // namespace di3::playback
