/*
 * Splits a command's arguments into options and positional ones, turns path arguments into drive
 * paths and prints errors. The constructor sets optionsEnd, and takeFlag and takeOption cut what
 * they match out of args and lower optionsEnd by as much. What is left counts as positional, so a
 * command takes its options before it checks the size of args or calls withOnePath.
 */
#include "app/cli/cli_context.h"

#include "platform/hostpaths.h"

#include <climits>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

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

int CliContext::missing(const char* what, const QString& path) const {
    // Measured in host bytes, as the limits are, not in QString's UTF-16 units. PATH_MAX counts
    // the closing null byte and NAME_MAX does not, hence >= for the path and > for a name.
    const QByteArray host = di3::platform::hostBytes(fs->hostPath(path).value_or(QString()));
    bool tooLong = host.size() >= PATH_MAX;
    for (const QByteArray& name : host.split('/'))
        tooLong = tooLong || name.size() > NAME_MAX;
    if (tooLong)
        return fail(u"path too long (the system's limit is "_s + QString::number(PATH_MAX) + u" bytes, "_s +
                    QString::number(NAME_MAX) + u" a name): "_s + path);
    return fail(u"no "_s + QString::fromUtf8(what) + u' ' + path);
}

int CliContext::usage() const {
    std::fprintf(stderr, "usage: di3-cli %s\n(see di3-cli --help)\n", usageLine);
    return 2;
}

CliContext::CliContext(di3::platform::Settings s, QStringList arguments, const char* usage)
    : settings(std::move(s)), args(std::move(arguments)), usageLine(usage) {
    // For "a b -- c" the index is 2; once "--" is removed, c stands at 2, so optionsEnd is right
    // as it is.
    optionsEnd = args.indexOf(u"--"_s);
    if (optionsEnd < 0)
        optionsEnd = args.size();
    else
        args.removeAt(optionsEnd);
}

bool CliContext::takeFlag(const char* flag) {
    const QString f = QString::fromUtf8(flag);
    bool found = false;
    // Backwards, so that a removal shifts only arguments already checked. A repeated flag is
    // removed each time.
    for (qsizetype i = optionsEnd - 1; i >= 0; --i)
        if (args[i] == f) {
            args.removeAt(i);
            --optionsEnd;
            found = true;
        }
    return found;
}

std::optional<QString> CliContext::takeOption(const char* name) {
    const QString option = QString::fromUtf8(name);
    for (qsizetype i = 0; i < optionsEnd; ++i) {
        // A name with no value before optionsEnd stays in args, where the caller's count check
        // meets it.
        if (args[i] == option && i + 1 < optionsEnd) {
            const QString value = args[i + 1];
            args.remove(i, 2);
            optionsEnd -= 2;
            return value;
        }
        if (args[i].startsWith(option + u'=')) {
            const QString value = args[i].mid(option.size() + 1);
            args.removeAt(i);
            --optionsEnd;
            return value;
        }
    }
    return {};
}

int fail(const QString& text) {
    QString shown;
    for (const QChar c : di3::platform::displayText(text)) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0))
            shown += c;
        else if (u == u'\n')
            shown += u"\\n";
        else if (u == u'\t')
            shown += u"\\t";
        else if (u == u'\r')
            shown += u"\\r";
        else
            shown += u"\\u" + QString::number(u, 16).rightJustified(4, u'0');
    }
    const QByteArray line = "di3-cli: " + shown.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    return 1;
}
