#include "app/di3/command_line.h"
#include "app/di3/explorer_parts.h"
#include "app/di3/running_copy.h"
#include "app/di3/windows.h"
#include "core/file_types.h"
#include "core/media.h"
#include "explorer/frmprieskumnik.h"
#include "platform/hostpaths.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "playback/mpris.h"
#include "ui/program_icon.h"
#include "ui/qt_translation.h"
#include "ui/styl.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// Arguments as the host names they may be: bytes that are not UTF-8 keep their own text.
QStringList argumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(di3::platform::hostText(argv[i]));
    return args;
}

void print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

} // namespace

int main(int argc, char** argv) {
    using di3::app::CommandLine;
    // Help, version and a wrong line are answered before anything needs a display.
    const CommandLine pred = di3::app::parseCommandLine(argumentsOf(argc, argv));
    if (pred.action == CommandLine::Action::Help) {
        print(stdout, di3::app::helpText());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (pred.action == CommandLine::Action::Version) {
        print(stdout, di3::app::versionText());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (pred.action == CommandLine::Action::Wrong) {
        print(stderr, u"di3: " + pred.wrong + u" (pozri di3 --help)\n");
        return 2;
    }

    QApplication app(argc, argv);
    // The media player library refuses to start under a locale whose decimal separator is not a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("di3"));
    QApplication::setApplicationVersion(QStringLiteral(DI3_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("di3"));
    QApplication::setWindowIcon(di3::ui::programIcon());

    // What is left once the toolkit has taken its own options.
    const QStringList args = argumentsOf(argc, argv);
    const CommandLine line = di3::app::parseCommandLine(args);
    const QString workingFolder = QDir::currentPath();
    // A timed start-up always runs on its own.
    di3::app::RunningCopy copy(line.quitAfterStartup ? QString() : di3::app::RunningCopy::socketPath());
    if (copy.start(args, workingFolder) == di3::app::RunningCopy::Start::HandedOver)
        return 0;

    di3::ui::installQtTranslation();
    di3::core::inicializacia();
    di3::ui::setApplicationLook();

    const di3::platform::Settings nastavenia = di3::platform::Settings::load();
    for (const QString& nazov : di3::core::useMusicTypes(nastavenia.mediaTypes))
        print(stderr, u"di3: neznámy typ hudby '" + nazov + u"' v nastavení [media] types= sa vynecháva\n");
    const auto fs = di3::platform::makeFileSystem(nastavenia);
    di3::app::registerWindows(nastavenia, *fs);
    di3::app::registerExplorerParts();
    di3::explorer::frmPrieskumnik prieskumnik(nastavenia, *fs);
    prieskumnik.Form_Load();
    // The desktop's media keys and panels; Quit closes the explorer as its close button does, once the bus's
    // call has been answered.
    di3::playback::Mpris mpris(
        *prieskumnik.player, *fs, nastavenia, [&] { prieskumnik.bringToFront(); },
        [&] { QTimer::singleShot(0, &prieskumnik, &QWidget::close); });
    di3::app::openCommandLine(line, prieskumnik, *fs, workingFolder);
    // A later start's line is carried out once its request has been answered, outside the socket's handler.
    QObject::connect(&copy, &di3::app::RunningCopy::requested, &prieskumnik,
                     [&](const QStringList& dalsie, const QString& priecinok) {
                         const CommandLine iny = di3::app::parseCommandLine(dalsie);
                         QTimer::singleShot(0, &prieskumnik, [&, iny, priecinok] {
                             prieskumnik.bringToFront();
                             di3::app::openCommandLine(iny, prieskumnik, *fs, priecinok);
                         });
                     });
    // --quit-after-startup: ends once the window is shown and filled (its file list comes from a worker)
    // and its first paint is done, so that the start-up can be timed from outside.
    if (line.quitAfterStartup) {
        const auto quitAfterPaint = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
        if (prieskumnik.fileListPending())
            QObject::connect(&prieskumnik, &di3::explorer::frmPrieskumnik::fileListShown, &app, quitAfterPaint);
        else
            quitAfterPaint();
    }
    return app.exec();
}
