#include "support/explorer_fixture.h"
#include "support/modal.h"

#include "ui/frmbox.h"
#include "ui/okna.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// Another window of the program: counts its closes and, when told to, asks before closing like an
// editor with unsaved changes.
struct Okno : QWidget {
    int zatvorene = 0;
    bool pyta_sa = false;
    Okno(const QString& meno, const QString& tag) {
        setObjectName(meno);
        di3::ui::registerWindow(this, tag);
        show();
    }
    void closeEvent(QCloseEvent* e) override {
        ++zatvorene;
        if (pyta_sa && di3::ui::frmBox::ukaz(this, QStringLiteral("Editor"), QStringLiteral("Uložiť zmeny ?"),
                                             QStringLiteral("ÁNO;NIE;STORNO")) == 3)
            e->ignore();
    }
};

TEST_F(ExplorerTest, ClosingTheExplorerClosesEveryTaggedWindowOnce) {
    spusti();
    Okno hladanie(QStringLiteral("frmhladanie"), QStringLiteral("vrbalinfrmhladanie"));
    Okno editor1(QStringLiteral("frmplejlist"), QStringLiteral("vrbalinfrmplejlist1"));
    Okno editor2(QStringLiteral("frmplejlist"), QStringLiteral("vrbalinfrmplejlist2"));
    Okno info(QStringLiteral("frminfo"), QStringLiteral("vrbalinfrminfo"));
    // The tag match is case-sensitive, and other tags do not match at all.
    Okno ine(QStringLiteral("ine"), QStringLiteral("Vrbalinfrmine"));
    Okno cudzie(QStringLiteral("cudzie"), QStringLiteral("nieco"));

    EXPECT_TRUE(okno->close());
    for (Okno* w : {&hladanie, &editor1, &editor2, &info}) {
        EXPECT_EQ(w->zatvorene, 1) << w->objectName().toStdString();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(ine.zatvorene, 0);
    EXPECT_EQ(cudzie.zatvorene, 0);
    EXPECT_TRUE(ine.isVisible());
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(di3::ui::je_okno_nacitane(QStringLiteral("frmPrieskumnik")));
    EXPECT_EQ(di3::ui::windowsWithTagPrefix(QStringLiteral("vrbalinfrm")).size(), 0);
}

TEST_F(ExplorerTest, AWindowThatRefusesKeepsTheExplorerOpen) {
    spusti();
    Okno hladanie(QStringLiteral("frmhladanie"), QStringLiteral("vrbalinfrmhladanie"));
    Okno editor(QStringLiteral("frmplejlist"), QStringLiteral("vrbalinfrmplejlist1"));
    Okno info(QStringLiteral("frminfo"), QStringLiteral("vrbalinfrminfo"));
    editor.pyta_sa = true;

    // The editor asks during the shutdown; STORNO cancels its close and so the explorer's.
    ModalnaOdpoved storno([](QWidget* box) { ::klikni(box, QStringLiteral("Itlačítko3")); });
    EXPECT_FALSE(okno->close());
    EXPECT_TRUE(storno.odpovedane());
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(hladanie.zatvorene, 1);
    EXPECT_EQ(info.zatvorene, 1);
    EXPECT_EQ(di3::ui::windowsWithTagPrefix(QStringLiteral("vrbalinfrm")), QList<QWidget*>{&editor});

    // Asked again, the answer NIE lets everything close.
    ModalnaOdpoved nie([](QWidget* box) { ::klikni(box, QStringLiteral("Itlačítko2")); });
    EXPECT_TRUE(okno->close());
    EXPECT_TRUE(nie.odpovedane());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.zatvorene, 2);
    EXPECT_EQ(hladanie.zatvorene, 1);
    EXPECT_FALSE(okno->isVisible());
}

} // namespace
