#pragma once

#include "platform/filesystem.h"
#include "platform/settings.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What every command works with: the settings, the file system over their drive table, its arguments and
// its usage line.
struct CliContext {
    // `arguments` after the command name; a first "--" among them ends the options.
    CliContext(di3::platform::Settings s, QStringList arguments, const char* usage);

    di3::platform::Settings settings;
    std::unique_ptr<di3::platform::FileSystem> fs;
    QStringList args; // after the command name, without the "--" that ends the options
    const char* usageLine = "";
    // The arguments from this one on came after "--": they are never options.
    qsizetype optionsEnd = 0;

    // An argument naming a file or folder: a drive path as given, or a host path ("/...") turned into the
    // drive path that holds it. Empty optional (with the error printed) when no drive holds it.
    std::optional<QString> drivePath(const QString& arg) const;
    // For a command whose one argument is a file or folder: runs `run` on its drive path and returns what
    // it returns; without exactly one argument, usage(); when no drive holds it, 1.
    int withOnePath(const std::function<int(const QString& path)>& run) const;
    // For a path that names no file or folder: prints "no <what> <path>", or that the path is too long for
    // the host when it is; returns 1.
    int missing(const char* what, const QString& path) const;
    // For wrong arguments: prints the command's usage line to standard error; returns 2.
    int usage() const;
    // Removes a flag from the options of args; true when it was there.
    bool takeFlag(const char* flag);
    // Removes "--name VALUE" (or "--name=VALUE") from the options of args; the value, or an empty optional.
    std::optional<QString> takeOption(const char* name);
};

// Prints "di3-cli: " and text to standard error, its control characters escaped as in JSON ("\u001b"), so
// that an argument cannot steer the terminal; returns the exit code to use (1).
int fail(const QString& text);
