#include "stripfixture.h"

#include "platform/envguard.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeView>

namespace {

// A player stand-in: appends one line per start to args-<its name> beside itself, its arguments separated
// by NUL bytes, exactly as it received them. It needs nothing from PATH.
constexpr char zapisovac[] = "#!/bin/sh\n"
                             "out=\"${0%/*}/args-${0##*/}\"\n"
                             "{ printf '%s\\0' \"$@\"; printf '\\n'; } >> \"$out\"\n";

// A file name that a command line pasted together would break: spaces, quotes, a command substitution and
// a command separator.
const QString divny = u"E:\\it's \"a\" $(touch pwned); `touch pwned2` b.wav"_s;

class ExternalTest : public StripTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        bin = tmp.path() + u"/bin"_s;
        winamp = tmp.path() + u"/c/Prog/Winamp"_s;
        program(bin + u"/vlc"_s);
        program(winamp + u"/audacious"_s);
        const QString data = tmp.path() + u"/data"_s;
        subor(data + u"/mime/globs2"_s, "50:audio/x-wav:*.wav\n50:audio/mpeg:*.mp3\n");
        subor(data + u"/applications/player.desktop"_s,
              "[Desktop Entry]\nType=Application\nName=Player\nExec=vlc --from-desktop %U\nMimeType=audio/x-wav;\n");
        env.set("PATH", (bin + u":/usr/bin:/bin"_s).toUtf8());
        env.set("XDG_DATA_HOME", data.toUtf8());
        env.set("XDG_DATA_DIRS", (tmp.path() + u"/none"_s).toUtf8());
        env.set("XDG_CONFIG_HOME", (tmp.path() + u"/config"_s).toUtf8());
        env.set("XDG_CONFIG_DIRS", (tmp.path() + u"/none"_s).toUtf8());
        env.unset("XDG_CURRENT_DESKTOP");
        QFile::remove(QDir::current().filePath(u"pwned"_s));
        QFile::remove(QDir::current().filePath(u"pwned2"_s));

        hraj_spusti({}, [&](di3::platform::Settings& s) {
            using di3::platform::Settings;
            s.drives.insert(u'C', tmp.path() + u"/c"_s);
            // Windows Media Player looked up on PATH; Winamp's folder with a trailing backslash; no Media
            // Player 2.
            s.registry.remove(Settings::registryKey(u"HKLM"_s, u"SOFTWARE\\Microsoft\\Multimedia\\WMPlayer"_s,
                                                    u"Player.Path"_s));
            s.registry.insert(Settings::registryKey(u"HKCU"_s, u"Software\\winamp"_s, {}), u"C:\\Prog\\Winamp\\"_s);
            s.registry.insert(
                Settings::registryKey(u"HKLM"_s, u"SOFTWARE\\Microsoft\\Multimedia\\MPlayer2"_s, u"Player.Path"_s),
                QString());
        });
        wav(divny, 1.5);
        wav(u"E:\\b.wav"_s, 1.5);
        okno->txtodkaz->setText(u"obnoviť"_s);
        waitForFileList(*okno);
    }

    static void subor(const QString& cesta, const QByteArray& obsah) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(cesta).absolutePath()));
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    static void program(const QString& cesta) {
        subor(cesta, zapisovac);
        ASSERT_TRUE(QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The argument lists the stand-in next to `program` was started with so far.
    static QList<QStringList> spustenia(const QString& program) {
        QFile f(QFileInfo(program).absolutePath() + u"/args-"_s + QFileInfo(program).fileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> out;
        for (const QByteArray& riadok : f.readAll().split('\n')) {
            if (riadok.isEmpty())
                continue;
            QStringList argumenty;
            for (const QByteArray& a : riadok.split('\0'))
                argumenty << QString::fromUtf8(a);
            argumenty.removeLast(); // after the last NUL
            out << argumenty;
        }
        return out;
    }
    bool cakaj_spustenia(const QString& program, int kolko) const {
        return cakaj([&] { return spustenia(program).size() >= kolko; });
    }

    QAction* akcia(const char* meno) const { return najdi<QAction>(QString::fromUtf8(meno)); }
    QString hostitel(const QString& cesta) const { return fs->hostPath(cesta).value_or(u"?"_s); }

    QTemporaryDir tmp;
    EnvGuard env;
    QString bin;
    QString winamp;
};

TEST_F(ExternalTest, ThePlayersFoundAtStartUpGetTheFileAsItsOnlyArgument) {
    EXPECT_TRUE(akcia("prehratvoWinampe")->isEnabled());
    EXPECT_TRUE(akcia("prehraťvowmp")->isEnabled());
    EXPECT_FALSE(akcia("prehraťvmp2")->isEnabled());

    vyber(u"it's \"a\" $(touch pwned); `touch pwned2` b.wav"_s);
    akcia("prehraťvowmp")->trigger();
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/vlc"_s), QList<QStringList>{{hostitel(divny)}});
    EXPECT_TRUE(hostitel(divny).endsWith(u"/it's \"a\" $(touch pwned); `touch pwned2` b.wav"_s));

    // Winamp's folder came with a trailing backslash; its stand-in in that folder is started.
    akcia("prehratvoWinampe")->trigger();
    ASSERT_TRUE(cakaj_spustenia(winamp + u"/audacious"_s, 1));
    EXPECT_EQ(spustenia(winamp + u"/audacious"_s), QList<QStringList>{{hostitel(divny)}});

    EXPECT_FALSE(QFile::exists(QDir::current().filePath(u"pwned"_s)));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(u"pwned2"_s)));
    EXPECT_EQ(mp().fileName(), QString()) << "the built-in player is not involved";
}

TEST_F(ExternalTest, TheDefaultProgramIsTheTypesAssociationAndNothingWithoutOne) {
    disky->file(u"E:\\c.wma"_s, "x");
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"c.wma"_s);
    akcia("prehraťvprog")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    vyber(u"b.wav"_s);
    akcia("prehraťvprog")->trigger();
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/vlc"_s), QList<QStringList>{{hostitel(u"E:\\b.wav"_s)}});
}

// "ÁNO" hands the entry selected when the answer is given, not the file that failed, to the default program.
TEST_F(ExternalTest, AnsweringYesToTheErrorQuestionPlaysTheSelectedEntryInTheDefaultProgram) {
    QByteArray nahodne(20000, '\0');
    QRandomGenerator g(7);
    for (char& c : nahodne)
        c = char(g.bounded(256));
    disky->file(u"E:\\x.mp3"_s, nahodne);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"x.mp3"_s);
    ModalnaOdpoved odpoved([&](QWidget* w) {
        vyber(u"b.wav"_s);
        ::klikni(w, u"Itlačítko1"_s);
    });
    stlac("Image1");
    ASSERT_TRUE(cakaj([&] { return odpoved.odpovedane(); }));
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/vlc"_s), QList<QStringList>{{hostitel(u"E:\\b.wav"_s)}});
}

TEST_F(ExternalTest, TheChooserListsTheApplicationsAndStartsTheChosenOneWithItsArguments) {
    vyber(u"it's \"a\" $(touch pwned); `touch pwned2` b.wav"_s);
    QStringList ponuknute;
    ModalnaOdpoved odpoved([&](QWidget* w) {
        auto* zoznam = w->findChild<QListWidget*>(u"lstprogramy"_s);
        for (int i = 0; zoznam && i < zoznam->count(); ++i)
            ponuknute << zoznam->item(i)->text();
        ::klikni(w, u"Iprehraj"_s);
    });
    akcia("prehrat_v_programe")->trigger();
    ASSERT_TRUE(odpoved.odpovedane());
    ASSERT_FALSE(ponuknute.isEmpty());
    EXPECT_EQ(ponuknute.first(), u"Player"_s);
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/vlc"_s), (QList<QStringList>{{u"--from-desktop"_s, hostitel(divny)}}));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(u"pwned"_s)));
}

// A program whose desktop entry asks for a terminal runs in the terminal emulator, the program and its
// arguments after "-e", and the chooser marks it; without a terminal emulator the next program is taken.
TEST_F(ExternalTest, ATerminalProgramRunsInTheTerminalEmulatorOrIsPassedOver) {
    program(bin + u"/vim"_s);
    program(bin + u"/x-terminal-emulator"_s);
    subor(tmp.path() + u"/data/applications/vim.desktop"_s,
          "[Desktop Entry]\nType=Application\nName=Vim\nExec=vim %f\nTerminal=true\nMimeType=audio/x-wav;\n");
    subor(tmp.path() + u"/config/mimeapps.list"_s, "[Default Applications]\naudio/x-wav=vim.desktop;player.desktop;\n");
    // Nothing from the host's PATH: the stand-ins are all there is.
    env.set("PATH", bin.toUtf8());
    vyber(u"b.wav"_s);
    const QString b = hostitel(u"E:\\b.wav"_s);

    akcia("prehraťvprog")->trigger();
    ASSERT_TRUE(cakaj_spustenia(bin + u"/x-terminal-emulator"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/x-terminal-emulator"_s), (QList<QStringList>{{u"-e"_s, bin + u"/vim"_s, b}}));

    const auto ponuka = [&] {
        QStringList ponuknute;
        ModalnaOdpoved odpoved([&](QWidget* w) {
            auto* zoznam = w->findChild<QListWidget*>(u"lstprogramy"_s);
            for (int i = 0; zoznam && i < zoznam->count(); ++i)
                ponuknute << zoznam->item(i)->text();
            ::klikni(w, u"Iprehraj"_s);
        });
        akcia("prehrat_v_programe")->trigger();
        EXPECT_TRUE(odpoved.odpovedane());
        return ponuknute;
    };
    EXPECT_EQ(ponuka(), (QStringList{u"Vim (v termináli)"_s, u"Player"_s}));
    ASSERT_TRUE(cakaj_spustenia(bin + u"/x-terminal-emulator"_s, 2));
    EXPECT_EQ(spustenia(bin + u"/x-terminal-emulator"_s).last(), (QStringList{u"-e"_s, bin + u"/vim"_s, b}));

    ASSERT_TRUE(QFile::remove(bin + u"/x-terminal-emulator"_s));
    akcia("prehraťvprog")->trigger();
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 1));
    EXPECT_EQ(spustenia(bin + u"/vlc"_s), QList<QStringList>{{b}});
    EXPECT_EQ(ponuka(), QStringList{u"Player"_s});
    ASSERT_TRUE(cakaj_spustenia(bin + u"/vlc"_s, 2));
    EXPECT_TRUE(spustenia(bin + u"/vim"_s).isEmpty()) << "never started without a terminal";
}

// The file dialog's columns, once it lists its folder: all in view, none narrower than what it shows.
void ukaz_stlpce(QFileDialog* dialog) {
    auto* zoznam = dialog->findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(zoznam, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoznam->model()->rowCount(zoznam->rootIndex()) > 0; }));
    QCoreApplication::processEvents();
    const QHeaderView* hlavicka = zoznam->header();
    const QAbstractItemView* pohlad = zoznam; // where the content's width is public
    ASSERT_EQ(hlavicka->count(), 4);          // name, size, type, date
    EXPECT_LE(hlavicka->length(), zoznam->viewport()->width());
    for (int i = 0; i < hlavicka->count(); ++i) {
        EXPECT_GE(hlavicka->sectionSize(i), pohlad->sizeHintForColumn(i)) << i;
        EXPECT_GE(hlavicka->sectionSize(i), hlavicka->sectionSizeHint(i)) << i;
    }
}

// Any program can be picked from the disk; it gets the file as its only argument. The toolkit's dialog
// speaks Slovak and shows its columns whole.
TEST_F(ExternalTest, TheChooserStartsAnyProgramPickedFromTheDisk) {
    const QString iny = tmp.path() + u"/other/myplayer"_s;
    program(iny);
    vyber(u"b.wav"_s);
    const Odpovede odpovede({[](QWidget* w) { ::klikni(w, u"Iiny"_s); },
                             [&](QWidget* d) {
                                 auto* subory = qobject_cast<QFileDialog*>(d);
                                 ASSERT_NE(subory, nullptr);
                                 EXPECT_EQ(subory->findChild<QLabel*>(u"lookInLabel"_s)->text(), u"Hľadať v:"_s);
                                 const auto* tlacidla = subory->findChild<QDialogButtonBox*>(u"buttonBox"_s);
                                 EXPECT_EQ(tlacidla->button(QDialogButtonBox::Open)->text(), u"&Otvoriť"_s);
                                 EXPECT_EQ(tlacidla->button(QDialogButtonBox::Cancel)->text(), u"Zrušiť"_s);
                                 ukaz_stlpce(subory);
                                 // Typed into the name field, as the user does: it has the focus by then,
                                 // and selectFile leaves a focused field alone.
                                 const QFileInfo program(iny);
                                 subory->setDirectory(program.absolutePath());
                                 auto* meno = subory->findChild<QLineEdit*>(u"fileNameEdit"_s);
                                 ASSERT_NE(meno, nullptr);
                                 meno->setText(program.fileName());
                                 static_cast<QDialog*>(subory)->accept(); // the dialog's own checks of the choice
                             }});
    akcia("prehrat_v_programe")->trigger();
    ASSERT_EQ(odpovede.zostava(), 0);
    ASSERT_TRUE(cakaj_spustenia(iny, 1));
    EXPECT_EQ(spustenia(iny), QList<QStringList>{{hostitel(u"E:\\b.wav"_s)}});
}

TEST_F(ExternalTest, AMissingFileOrProgramIsReported) {
    vyber(u"b.wav"_s);
    ASSERT_TRUE(QFile::remove(disky->host(u"E:\\b.wav"_s)));
    const struct {
        const char* menu;
        QString text;
    } pripady[] = {{"prehrat_v_programe", u"Súbor sa v zadanom umiestnení nenacházda !"_s},
                   {"prehraťvowmp", u"Súbor sa v zadanom umiestnení nenacházda !!!"_s}};
    for (const auto& p : pripady) {
        const auto odpoved = odpovedz_boxu();
        akcia(p.menu)->trigger();
        ASSERT_TRUE(odpoved->odpovedane()) << p.menu;
        EXPECT_EQ(nadpis, u"CHYBA"_s);
        EXPECT_EQ(otazka, p.text);
        EXPECT_EQ(tlacidla, u"No čo už ..."_s);
    }

    // A player whose program is not there any more.
    ASSERT_TRUE(QFile::remove(bin + u"/vlc"_s));
    vyber(u"it's \"a\" $(touch pwned); `touch pwned2` b.wav"_s);
    const auto odpoved = odpovedz_boxu();
    akcia("prehraťvowmp")->trigger();
    ASSERT_TRUE(odpoved->odpovedane());
    EXPECT_EQ(nadpis, u"CHYBA"_s);
    EXPECT_TRUE(otazka.endsWith(u" sa nepodarilo spustiť !"_s)) << otazka.toStdString();
}

} // namespace
