#include "app/cli/cli_context.h"

#include <cstdio>

std::optional<QString> CliContext::drivePath(const QString& arg) const {
    std::optional<QString> path = fs->userPath(arg);
    if (!path)
        fail(u"no drive holds " + arg);
    return path;
}

int CliContext::withOnePath(const std::function<int(const QString& path)>& run) const {
    if (args.size() != 1)
        return usage();
    const std::optional<QString> path = drivePath(args[0]);
    return path ? run(*path) : 1;
}

int CliContext::usage() const {
    std::fprintf(stderr, "usage: di3-cli %s\n(see di3-cli --help)\n", usageLine);
    return 2;
}

bool CliContext::takeFlag(const char* flag) { return args.removeAll(QString::fromUtf8(flag)) > 0; }

std::optional<QString> CliContext::takeOption(const char* name) {
    const QString option = QString::fromUtf8(name);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == option && i + 1 < args.size()) {
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        if (args[i].startsWith(option + u'=')) {
            const QString value = args[i].mid(option.size() + 1);
            args.removeAt(i);
            return value;
        }
    }
    return {};
}

int fail(const QString& text) {
    const QByteArray line = "di3-cli: " + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    return 1;
}
