// Saving the search results as a playlist through the save dialog: the questions about playlists with
// their answers, the lines written in display order, and a target that cannot be written.
#include "search_fixture.h"

#include "support/withoutprivileges.h"
#include "ui/message_box_values.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

using Krok = Odpovede::Krok;

class SaveTest : public SearchTest {
protected:
    // The save dialog's answer: the file at this drive path, its folder chosen and its name typed into the
    // name field as the user does it (the field has the focus by then, and selectFile leaves a focused
    // field alone).
    Krok subor(const QString& cesta) {
        return [host = QFileInfo(disky->host(cesta))](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setDirectory(host.absolutePath());
            auto* meno = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(meno, nullptr);
            meno->setText(host.fileName());
            static_cast<QDialog*>(d)->accept(); // as its save button does
        };
    }
    // A message box's answer: its button `tlacidlo`, keeping what it said.
    Krok box(int tlacidlo) {
        return [this, tlacidlo](QWidget* w) {
            boxy << di3::ui::box_nadpis + u'|' + di3::ui::box_otazka;
            ::klikni(w, u"Itlačítko" + QString::number(tlacidlo));
        };
    }
    // Saves the results, answering the modal windows that follow one another with the steps, in order.
    void uloz(QList<Krok> kroky) {
        const Odpovede odpovede(std::move(kroky));
        hladanie()->uloz_playlist->trigger();
        EXPECT_EQ(odpovede.zostava(), 0);
    }

    QStringList boxy;
};

const QString spolu = QStringLiteral("Čo s playlistmi ?|Zoznam obsahuje aj playlisty, chceš ich pridať do "
                                     "novovytvoreného playlistu ?");
const QString len = QStringLiteral("Čo s playlistmi ?|Zoznam obsahuje len playlisty, chceš i napriek tomu zostaviť "
                                   "z nich nový playlist ?");

TEST_F(SaveTest, MusicWithAPlaylistAsksAndWritesThePlaylistOnlyOnYes) {
    spusti({"Hudba/c.mp3", "Hudba/a.mp3", "Hudba/b.m3u", "Hudba/Album/d.mp3", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    hladanie()->zostupne->trigger();

    uloz({subor(QStringLiteral("E:\\Ciel\\nie.m3u")), box(2), box(1)});
    EXPECT_EQ(boxy, (QStringList{spolu, QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\nie.m3u' bol vytvorený.")}));
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\nie.m3u")),
              QByteArray("E:\\Hudba\\Album\\d.mp3\r\nE:\\Hudba\\c.mp3\r\nE:\\Hudba\\a.mp3\r\n"));

    boxy.clear();
    uloz({subor(QStringLiteral("E:\\Ciel\\ano")), box(1), box(1)});
    EXPECT_EQ(boxy.size(), 2);
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\ano")),
              QByteArray("E:\\Hudba\\Album\\d.mp3\r\nE:\\Hudba\\c.mp3\r\nE:\\Hudba\\b.m3u\r\nE:\\Hudba\\a.mp3\r\n"));
}

TEST_F(SaveTest, OnlyPlaylistsDeclinedWriteNothingAndSayNothing) {
    spusti({"Hudba/a.pls", "Hudba/b.m3u", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    uloz({subor(QStringLiteral("E:\\Ciel\\x.txt")), box(2)});
    EXPECT_EQ(boxy, QStringList{len});
    EXPECT_FALSE(disky->exists(QStringLiteral("E:\\Ciel\\x.txt")));

    boxy.clear();
    uloz({subor(QStringLiteral("E:\\Ciel\\y.txt")), box(1), box(1)});
    EXPECT_EQ(boxy.size(), 2);
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\y.txt")), QByteArray("E:\\Hudba\\a.pls\r\nE:\\Hudba\\b.m3u\r\n"));
}

TEST_F(SaveTest, AsxPlaylistsAreWrittenWithoutAQuestion) {
    spusti({"Hudba/a.asx", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    uloz({subor(QStringLiteral("E:\\Ciel\\x.m3u")), box(1)});
    EXPECT_EQ(boxy, QStringList{QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\x.m3u' bol vytvorený.")});
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\x.m3u")), QByteArray("E:\\Hudba\\a.asx\r\n"));
}

TEST_F(SaveTest, ATargetThatCannotBeWrittenIsReportedAndAnExistingFileKept) {
    spusti({"Hudba/a.mp3", "Ciel/stary.m3u=stary obsah\r\n"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    disky->setMode(QStringLiteral("E:\\Ciel"), 0555);
    WithoutPrivileges bez_prav;
    // The dialog asks before replacing the file: yes; then the message.
    const Krok ano = [](QWidget* otazka) {
        auto* b = otazka->findChild<QAbstractButton*>();
        for (QAbstractButton* tlacidlo : otazka->findChildren<QAbstractButton*>())
            if (tlacidlo->text().contains(u"Yes") || tlacidlo->text().contains(u"Áno"))
                b = tlacidlo;
        ASSERT_NE(b, nullptr);
        b->click();
    };
    uloz({subor(QStringLiteral("E:\\Ciel\\stary.m3u")), ano, box(1)});
    disky->setMode(QStringLiteral("E:\\Ciel"), 0755);
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_TRUE(boxy.first().startsWith(QStringLiteral("CHYBA|Playlist 'E:\\Ciel\\stary.m3u' sa nepodarilo uložiť")))
        << boxy.first().toStdString();
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\stary.m3u")), QByteArray("stary obsah\r\n"));
}

} // namespace
