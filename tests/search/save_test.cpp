// Saving the search results as a playlist through the save dialog: the questions about playlists with
// their answers, the lines written in display order, and a target that cannot be written.
#include "search_fixture.h"

#include "platform/winpath.h"
#include "support/withoutprivileges.h"
#include "ui/message_box_values.h"
#include "ui/save_dialog_window.h"

#include <QLineEdit>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace {

using Krok = std::function<void(QWidget*)>;

class SaveTest : public SearchTest {
protected:
    // Answers the modal windows that follow one another, each with its step, in order.
    void odpovedaj(std::vector<Krok> kroky, size_t i = 0) {
        if (i == kroky.size())
            return;
        odpovede_.push_back(std::make_unique<ModalnaOdpoved>([this, kroky, i](QWidget* w) {
            odpovedaj(kroky, i + 1);
            kroky[i](w);
        }));
    }

    // The save dialog's answer: the file at this drive path.
    Krok subor(const QString& cesta) {
        return [cesta](QWidget* w) {
            auto* d = qobject_cast<di3::ui::SaveDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->set_folder(di3::winpath::parentFolder(cesta));
            d->txtnazov->setText(di3::winpath::fileName(cesta));
            ::klikni(d, QStringLiteral("Iulozit"));
        };
    }
    // A message box's answer: its button `tlacidlo`, keeping what it said.
    Krok box(int tlacidlo) {
        return [this, tlacidlo](QWidget* w) {
            boxy << di3::ui::box_nadpis + u'|' + di3::ui::box_otazka;
            ::klikni(w, u"Itlačítko" + QString::number(tlacidlo));
        };
    }
    void uloz(std::vector<Krok> kroky) {
        odpovedaj(std::move(kroky));
        hladanie()->uloz_playlist->trigger();
    }

    QStringList boxy;

private:
    std::list<std::unique_ptr<ModalnaOdpoved>> odpovede_;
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
    uloz({subor(QStringLiteral("E:\\Ciel\\stary.m3u")), box(1), box(1)});
    disky->setMode(QStringLiteral("E:\\Ciel"), 0755);
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[0],
              QStringLiteral("Uložiť ako playlist...|Súbor 'E:\\Ciel\\stary.m3u' už existuje. Chceš ho nahradiť ?"));
    EXPECT_TRUE(boxy[1].startsWith(QStringLiteral("CHYBA|Playlist 'E:\\Ciel\\stary.m3u' sa nepodarilo uložiť")))
        << boxy[1].toStdString();
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\stary.m3u")), QByteArray("stary obsah\r\n"));
}

} // namespace
