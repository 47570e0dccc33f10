// Every window the program opens by name has a maker once the program's own registrations have run.
#include "app/di3/windows.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "support/tempdrives.h"
#include "ui/window_makers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// Opened by the explorer but not built yet: each must still be without a maker, so this list shrinks as
// the windows arrive.
const QStringList nepostavene = {QStringLiteral("frmhladanie"), QStringLiteral("frminfo")};

QStringList* hlasenia = nullptr;

void zapis(QtMsgType typ, const QMessageLogContext&, const QString& sprava) {
    static const QRegularExpression bez_vyrobcu(QStringLiteral("^No window maker is registered for (\\S+)$"));
    if (const QRegularExpressionMatch m = bez_vyrobcu.match(sprava); typ == QtWarningMsg && m.hasMatch())
        hlasenia->append(m.captured(1));
}

QTreeWidgetItem* uzol(QTreeWidget* t, const QString& kluc) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if (di3::explorer::kluc_uzla(*it) == kluc)
            return *it;
    return nullptr;
}

TEST(Windows, EveryWindowTheExplorerOpensHasAMakerOrIsNotBuiltYet) {
    TempDrives disky({"Rock/a.mp3", "d.m3u=a.mp3\r\n"}, "EC");
    di3::app::register_windows(disky.settings(), disky.fs());
    di3::explorer::frmPrieskumnik okno(disky.settings(), disky.fs());
    okno.Form_Load();
    const auto akcia = [&](const char* meno) { return okno.findChild<QAction*>(QString::fromUtf8(meno)); };

    QStringList ziadane;
    hlasenia = &ziadane;
    const QtMessageHandler predtym = qInstallMessageHandler(zapis);
    okno.strom->setCurrentItem(uzol(okno.strom, QStringLiteral("E:\\Rock\\")));
    akcia("prehladaj_adresar")->trigger();
    akcia("novy_plalist")->trigger();
    okno.Tview->setCurrentItem(uzol(okno.Tview, QStringLiteral("d.m3u")));
    akcia("editovat_playlist")->trigger();
    akcia("info_o_subore")->trigger();
    qInstallMessageHandler(predtym);
    hlasenia = nullptr;

    ziadane.sort();
    ziadane.removeDuplicates();
    EXPECT_EQ(ziadane, nepostavene);
    for (const QString& meno : nepostavene)
        EXPECT_FALSE(di3::ui::has_window_maker(meno)) << meno.toStdString();
}

} // namespace
