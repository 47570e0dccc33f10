#include "app/di3/explorer_parts.h"
#include "app/di3/windows.h"
#include "core/media.h"
#include "explorer/frmprieskumnik.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "ui/qt_translation.h"
#include "ui/styl.h"

#include <QApplication>
#include <QTimer>

#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The media player library refuses to start under a locale whose decimal separator is not a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("di3"));
    QApplication::setDesktopFileName(QStringLiteral("di3"));

    di3::ui::installQtTranslation();
    di3::core::inicializacia();
    di3::ui::setApplicationLook();

    const di3::platform::Settings nastavenia = di3::platform::Settings::load();
    const auto fs = di3::platform::makeFileSystem(nastavenia);
    di3::app::registerWindows(nastavenia, *fs);
    di3::app::registerExplorerParts();
    di3::explorer::frmPrieskumnik prieskumnik(nastavenia, *fs);
    prieskumnik.Form_Load();
    // --quit-after-startup: ends once the window is shown and filled (its file list comes from a worker)
    // and its first paint is done, so that the start-up can be timed from outside.
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-startup"))) {
        const auto quitAfterPaint = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
        if (prieskumnik.fileListPending())
            QObject::connect(&prieskumnik, &di3::explorer::frmPrieskumnik::fileListShown, &app, quitAfterPaint);
        else
            quitAfterPaint();
    }
    return app.exec();
}
