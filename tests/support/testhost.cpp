/*
 * Builds a throwaway machine environment for the test process. The constructor makes a folder tree
 * under the system's temporary folder and points the home, XDG and fontconfig variables into it or
 * at the tests' own font configuration; then it clears the variables in the list below. Any step
 * that fails ends the process, so tests don't start on a half-made host.
 */
#include "support/testhost.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's own variables, which name the user's settings; the desktop, which picks the user's MIME
// association lists; and the user's choices of Qt theme, style, scale and font resolution.
constexpr const char* unset[] = {
    "DI3_CONFIG",
    "DI3_DRIVES",
    "XDG_CURRENT_DESKTOP",
    "QT_QPA_PLATFORMTHEME",
    "QT_STYLE_OVERRIDE",
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",
    "QT_FONT_DPI",
};

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "test host: %s\n", qPrintable(what));
    std::exit(1);
}

// Without a mode the folder keeps what mkpath and the umask give it. The path comes back so that
// making a folder and exporting it fit in one call: set() receives a path that already exists,
// because folder() has exited otherwise.
QString folder(const QString& path, QFile::Permissions mode = {}) {
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create ") + path);
    if (mode && !QFile::setPermissions(path, mode))
        fail(QStringLiteral("cannot set the mode of ") + path);
    return path;
}

void set(const char* name, const QString& value) {
    qputenv(name, QFile::encodeName(value));
}

} // namespace

TestHost::TestHost()
    : dir_(QDir::tempPath() + QStringLiteral("/di3-test-host-XXXXXX")) {
    if (!dir_.isValid())
        fail(QStringLiteral("cannot create a temporary folder: ") + dir_.errorString());
    const QString root = dir_.path();
    const QString home = folder(root + QStringLiteral("/home"));
    set("HOME", home);
    set("XDG_CONFIG_HOME", folder(home + QStringLiteral("/.config")));
    set("XDG_DATA_HOME", folder(home + QStringLiteral("/.local/share")));
    set("XDG_STATE_HOME", folder(home + QStringLiteral("/.local/state")));
    set("XDG_CACHE_HOME", folder(home + QStringLiteral("/.cache")));
    set("XDG_CONFIG_DIRS", folder(root + QStringLiteral("/etc/xdg")));
    set("XDG_DATA_DIRS", folder(root + QStringLiteral("/usr/share")));
    set("XDG_RUNTIME_DIR",
        folder(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    set("FONTCONFIG_FILE", QStringLiteral(DI3_TEST_FONTS_CONF));
    for (const char* name : unset)
        qunsetenv(name);
}
