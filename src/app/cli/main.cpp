/*
 * Runs one command of di3-cli per process and turns its outcome into the exit status. Arguments
 * are first converted from host bytes to text; help and version are answered from constant texts,
 * before settings are loaded. For a command the order is fixed: core initialisation, settings,
 * music types, file system, then the command's routine, each step using what the one before set
 * up. Whatever was written to standard output passes through finish(), so a lost write shows in
 * the status.
 */
#include "app/cli/commands.h"
#include "core/file_types.h"
#include "core/media.h"
#include "platform/hostpaths.h"
#include "platform/platform.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void printCommandHelp(const Command& c) {
    // The temporary QByteArray lives until the end of the whole call, so constData() stays valid
    // while printf reads it. Help "a\nb" comes out as two lines, each indented by four spaces.
    std::printf("\n  di3-cli %s\n%s\n", c.usage, QByteArray(c.help).replace('\n', "\n    ").prepend("    ").constData());
}

void printHelp() {
    // This text is the format string itself, with no arguments after it: a % added here has to be
    // written %%.
    std::printf("di3-cli: the music collection's core without windows.\n\n"
                "Paths are drive paths such as E:\\Rock\\a.mp3 (a host path starting with / is turned into\n"
                "the drive path that holds it). The drive table comes from the settings file (DI3_CONFIG names\n"
                "it) or from DI3_DRIVES, e.g. DI3_DRIVES='C=/;E=/home/me/Music'.\n"
                "Playlists that are valid UTF-8 are read as UTF-8, others in the settings' 8-bit code page\n"
                "(windows-1250 unless set); playlists are written in the settings' playlist encoding (UTF-8\n"
                "unless set) and tags are read in the code page. The music files are those of the types the\n"
                "settings' [media] types= names (mp3, wav and wma unless set), as in the windows.\n"
                "Output: one JSON object per line, UTF-8; a byte of a host name that is not UTF-8 is written\n"
                "as a lone surrogate's escape, \\udc80 to \\udcff for 0x80 to 0xFF (see the manual page).\n"
                "Errors go to standard error with exit status 1 (2 for wrong arguments), output that cannot\n"
                "be written included.\n\nCommands:\n");
    for (const Command& c : commands())
        printCommandHelp(c);
}

// The exit status once the output is out: output that could not be written (a full disk, a closed pipe
// whose signal is ignored) fails the command, which otherwise would seem to have succeeded.
int finish(int status) {
    // errno is read at once and only after a failed flush; after a successful one it may hold an
    // unrelated old value.
    const int err = std::fflush(stdout) == 0 ? 0 : errno;
    // The error flag also catches an earlier write that failed while the last flush succeeded.
    if (err == 0 && !std::ferror(stdout))
        return status;
    fail(err == 0 ? QStringLiteral("cannot write the output")
                  : u"cannot write the output: " + QString::fromLocal8Bit(std::strerror(err)));
    // A command's own failure status is kept: 2 stays 2, while 0 becomes 1.
    return status == 0 ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    // Qt takes argc by reference and may remove options it knows, so the arguments are collected
    // after this.
    QCoreApplication app(argc, argv);
    // Arguments as the host names they may be: bytes that are not UTF-8 keep their own text.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(di3::platform::hostText(argv[i]));
    // Also guards the args[0] accesses below.
    if (args.isEmpty()) {
        std::fputs("usage: di3-cli COMMAND [ARGUMENT ...]\n(see di3-cli --help)\n", stderr);
        return 2;
    }
    if (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help") {
        printHelp();
        return finish(0);
    }
    if (args[0] == u"--version") {
        std::fputs("di3-cli " DI3_VERSION "\n", stdout);
        return finish(0);
    }
    // Taken off the list, so that for "scan E:\Rock --descending" the command gets just the last
    // two.
    const QString name = args.takeFirst();
    for (const Command& c : commands()) {
        if (name != QLatin1StringView(c.name))
            continue;
        // Only right after the command: a path spelt "--help" is still one further on (./--help).
        if (!args.isEmpty() && (args[0] == u"--help" || args[0] == u"-h")) {
            printCommandHelp(c);
            return finish(0);
        }
        di3::core::inicializacia();
        CliContext context(di3::platform::Settings::load(), args, c.usage);
        // A refused type is reported but does not stop the run: the result of fail is ignored
        // here.
        for (const QString& type : di3::core::useMusicTypes(context.settings.mediaTypes))
            fail(u"unknown music type '" + type + u"' in [media] types= left out");
        // Built from the context's settings, so it has to follow their loading and come before
        // run.
        context.fs = di3::platform::makeFileSystem(context.settings);
        return finish(c.run(context));
    }
    // Takes fail to return 1; the added 1 gives the status 2 that the help promises for wrong
    // arguments.
    return fail(u"unknown command " + name + u" (see di3-cli --help)") + 1;
}
