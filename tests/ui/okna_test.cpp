/*
 * Checks the list of loaded windows and the text holder HiddenField. A window enters the list with
 * its tag through registerWindow, is found there by object name, tag or tag prefix, and leaves it
 * on an accepted close or on destruction. The list is shared by the whole process, so each test
 * has to let its windows go before the next one starts.
 */
#include "ui/hidden_field.h"
#include "ui/okna.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QSignalSpy>

using namespace di3::ui;

namespace {

// A window that registers itself and, while odmietni is set, refuses to close. The object name is
// set before registerWindow, as the lookups by name depend on it.
struct Okno : QWidget {
    bool odmietni = false;
    Okno(const QString& meno, const QString& tag) {
        setObjectName(meno);
        registerWindow(this, tag);
    }
    void closeEvent(QCloseEvent* e) override { e->setAccepted(!odmietni); }
};

TEST(Okna, ListsLoadedWindowsInLoadOrderWithTheirTags) {
    Okno a(QStringLiteral("frmPrieskumnik"), QStringLiteral("vrbalinformprieskumnik"));
    Okno b(QStringLiteral("frmhladanie"), QStringLiteral("vrbalinfrmhladanie"));
    Okno c(QStringLiteral("frmplejlist"), QStringLiteral("vrbalinfrmplejlist1"));
    EXPECT_EQ(loadedWindows(), (QList<QWidget*>{&a, &b, &c}));
    EXPECT_EQ(windowTag(&c), QStringLiteral("vrbalinfrmplejlist1"));
    // The first window is left out because its tag goes on with "form" where the prefix has "frm".
    EXPECT_EQ(windowsWithTagPrefix(QStringLiteral("vrbalinfrm")), (QList<QWidget*>{&b, &c}));
    EXPECT_EQ(windowWithTag(QStringLiteral("vrbalinfrmhladanie")), &b);
    // Tags are compared with case, object names without it, as the next line shows.
    EXPECT_EQ(windowWithTag(QStringLiteral("VRBALINFRMHLADANIE")), nullptr);
    EXPECT_EQ(findWindow(QStringLiteral("FRMHLADANIE")), &b);
    EXPECT_TRUE(je_okno_nacitane(QStringLiteral("frmprieskumnik")));
    EXPECT_FALSE(je_okno_nacitane(QStringLiteral("frminfo")));
}

TEST(Okna, AWindowIsUnloadedWhenItAcceptsAClose) {
    Okno a(QStringLiteral("frminfo"), QStringLiteral("vrbalinfrminfo"));
    a.show();
    a.odmietni = true;
    EXPECT_FALSE(a.close());
    EXPECT_TRUE(je_okno_nacitane(QStringLiteral("frminfo")));
    a.odmietni = false;
    EXPECT_TRUE(a.close());
    EXPECT_FALSE(je_okno_nacitane(QStringLiteral("frminfo")));
    // The object still exists here, but once unloaded it has no tag.
    EXPECT_EQ(windowTag(&a), QString());
}

TEST(Okna, ADestroyedWindowIsGone) {
    auto* a = new Okno(QStringLiteral("frmplejlist"), QStringLiteral("vrbalinfrmplejlist1"));
    delete a;
    EXPECT_TRUE(loadedWindows().isEmpty());
}

TEST(HiddenField, ChangeRunsInsideTheAssignmentOnlyWhenTheTextChanges) {
    QObject vlastnik;
    HiddenField pole(QStringLiteral("txtodkaz"), &vlastnik);
    QStringList videne;
    // The handler reads the field itself, so the new text must be stored before zmena is raised.
    QObject::connect(&pole, &HiddenField::zmena, [&] { videne << pole.text(); });
    pole.setText(QStringLiteral("hraj:E:\\a.mp3"));
    EXPECT_EQ(videne, QStringList{QStringLiteral("hraj:E:\\a.mp3")});
    pole.setText(QStringLiteral("hraj:E:\\a.mp3"));
    EXPECT_EQ(videne.size(), 1);
    pole.setText(QString());
    EXPECT_EQ(videne.size(), 2);
    EXPECT_EQ(vlastnik.findChild<HiddenField*>(QStringLiteral("txtodkaz")), &pole);
}

} // namespace
