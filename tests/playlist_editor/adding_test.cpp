// Adding items by dropping music files and playlists onto the list.
#include "editor_fixture.h"

#include "support/music_types_scope.h"
#include "ui/drag_context.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The second and third drops send the same path as the first, so only the answer to the question
// decides the outcome. The boxes add up in boxy through the whole test, which is why only the
// first one is looked at by index.
TEST_F(EditorTest, ADuplicateDropAsksFirst) {
    spusti({"C:music/a.mp3"});
    frmplejlist* e = editor(u"nový playlist"_s);
    pusti(e, u"C:\\music\\a.mp3"_s);
    // A key is the item's number followed by the path, with nothing between the number and
    // "súbor=". The number keeps keys apart when one file is in the list twice, as at the end of
    // this test.
    EXPECT_EQ(kluce(e), QStringList{u"položka:1súbor=C:\\music\\a.mp3"_s});
    EXPECT_EQ(e->lblbar->text(), u"C:\\music\\a.mp3"_s);
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 1"_s);
    EXPECT_TRUE(e->zmena);

    // NIE leaves the list and the flag as they were.
    e->zmena = false;
    {
        // The answers are set up before the drop because the question comes up while the drop is
        // handled. Button 2 of "ÁNO;NIE" is NIE, and the braces end these answers before the next
        // drop brings its own.
        Odpovede o({tlacidlo(2)});
        pusti(e, u"C:\\music\\a.mp3"_s);
    }
    // An ASSERT, not an EXPECT: the lines below index boxy and must not run when no box came up.
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Duplicitná položka"_s);
    EXPECT_EQ(boxy[0].otazka, u"V playliste sa už nachádza odkaz na tento súbor 'C:\\music\\a.mp3', chceš ho i "
                              u"npariek tomu pridať do playlistu ?"_s);
    EXPECT_EQ(boxy[0].tlacidla, u"ÁNO;NIE"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 1);
    EXPECT_FALSE(e->zmena);

    {
        Odpovede o({tlacidlo(1)});
        pusti(e, u"C:\\music\\a.mp3"_s);
    }
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=C:\\music\\a.mp3"_s, u"položka:2súbor=C:\\music\\a.mp3"_s}));
    EXPECT_EQ(e->pocet_poloziek, 2);
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorTest, ALetterCaseDifferenceIsNoDuplicate) {
    spusti({"C:music/a.mp3"});
    frmplejlist* e = editor(u"nový playlist"_s);
    pusti(e, u"C:\\music\\a.mp3"_s);
    // The file was created under "music", yet "Music" is accepted too, so finding the file ignores
    // letter case while the comparison with the listed paths does not. No answers are prepared,
    // since no question may appear.
    pusti(e, u"C:\\Music\\a.mp3"_s);
    EXPECT_TRUE(boxy.isEmpty());
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"a.mp3"_s}));
}

TEST_F(EditorTest, ADropTakesOneMoreThanTheHighestNumber) {
    // Five entries give the numbers 1 to 5. Neither the missing files c.mp3 and d.mp3 nor the
    // repeated b.mp3 keeps an entry out when a playlist is loaded.
    spusti({"E:l/a.mp3", "E:l/b.mp3", "E:l/n.wav", "E:l/x.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\nd.mp3\r\nb.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l\\x.m3u"_s);
    // Items 3 and 4 removed: 1, 2, 5 are left.
    for (int i : {2, 2}) {
        // Index 2 is right both times: removing item 3 from 1, 2, 3, 4, 5 moves item 4 up into its
        // place, and removing that leaves 1, 2, 5.
        klikni(e->Lview, e->Lview->topLevelItem(i));
        e->odstranit_polozku->trigger();
    }
    pusti(e, u"E:\\l\\n.wav"_s);
    // Three items are left and the highest number is 5, so the new one is 5 + 1 = 6. Counting the
    // items would give 4, and after other removals a number still in use.
    EXPECT_EQ(kluc(e->Lview->topLevelItem(3)), u"položka:6súbor=E:\\l\\n.wav"_s);
    EXPECT_EQ(e->povodne_poradie.last(), u"položka:6súbor=E:\\l\\n.wav"_s);
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(3));
}

TEST_F(EditorTest, WhatIsNotAnExistingMusicFileIsNotAdded) {
    spusti({"C:music/SONG.MP3", "C:music/LIST.M3U=a.mp3\r\n", "C:music/notes.doc", "C:music/sub/"});
    frmplejlist* e = editor(u"nový playlist"_s);
    // Text that names no file, or a folder, is ignored without a word.
    for (const QString& text : {u"hello"_s, u""_s, u"C:\\music\\gone.mp3"_s, u"C:\\music\\sub"_s})
        pusti(e, text);
    // Data with no text at all takes a different way in than the empty string above, and must be
    // ignored as quietly.
    QMimeData bez_textu;
    bez_textu.setData(u"application/octet-stream"_s, "x");
    pusti(e, &bez_textu);
    EXPECT_TRUE(boxy.isEmpty());
    // Other types, also by letter case, are refused with a message.
    {
        // One answer for each refused file, as the message has the single button O.K.
        Odpovede o({tlacidlo(1), tlacidlo(1), tlacidlo(1)});
        // The type is compared with its letter case: SONG.MP3 is refused although mp3 is a music
        // type, and LIST.M3U gets the same message instead of the question that starts an import.
        for (const QString& text : {u"C:\\music\\SONG.MP3"_s, u"C:\\music\\LIST.M3U"_s, u"C:\\music\\notes.doc"_s})
            pusti(e, text);
    }
    ASSERT_EQ(boxy.size(), 3);
    for (const Box& b : boxy) {
        EXPECT_EQ(b.nadpis, u"Neplatný typ"_s);
        EXPECT_EQ(b.otazka, u"Toto je neplatný typ súboru pre zaradenie do playlistu. V playliste môžu byť len "
                            u"súbory typu 'mp3','wav' a 'wma'."_s);
        EXPECT_EQ(b.tlacidla, u"O.K."_s);
    }
    EXPECT_EQ(e->Lview->topLevelItemCount(), 0);
    EXPECT_FALSE(e->zmena);
}

// A type the settings add is taken once it is in use, as written in lower case, and saved as an entry that
// reads back; the refusal of another type names the types in use.
TEST_F(EditorTest, TheMusicTypesInUseAreTakenAndNamed) {
    spusti({"C:music/a.flac", "C:music/B.OPUS", "C:music/c.ogg"});
    frmplejlist* e = editor(u"nový playlist"_s);
    {
        // With the types in use at the start, flac is refused. The same drop is repeated below
        // once the types have changed, so the difference comes from the types alone.
        Odpovede o({tlacidlo(1)});
        pusti(e, u"C:\\music\\a.flac"_s);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 0);

    // Held in a named variable so that it lasts through the drops that follow; a temporary would
    // be gone at the end of this line.
    const MusicTypesScope s({u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"opus"_s});
    pusti(e, u"C:\\music\\a.flac"_s);
    EXPECT_EQ(kluce(e), QStringList{u"položka:1súbor=C:\\music\\a.flac"_s});
    {
        Odpovede o({tlacidlo(1), tlacidlo(1)});
        pusti(e, u"C:\\music\\B.OPUS"_s);
        pusti(e, u"C:\\music\\c.ogg"_s);
    }
    // One box from the first flac drop and two from here: B.OPUS, refused for its capitals
    // although opus is in use, and c.ogg, whose type is not in the list. The accepted flac drop
    // adds none.
    ASSERT_EQ(boxy.size(), 3);
    EXPECT_EQ(boxy[2].otazka, u"Toto je neplatný typ súboru pre zaradenie do playlistu. V playliste môžu byť len "
                              u"súbory typu 'mp3','wav','wma','flac' a 'opus'."_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 1);
}

TEST_F(EditorTest, AnImportedPlaylistBringsAllItsEntriesAndASummary) {
    // The entries cover a path through the parent folder, a key written "file2" in lower case, a
    // full path on another drive, and a file that does not exist.
    spusti({"D:lists/a.mp3", "D:lists/music/b.wav", "D:music/b.wav", "C:c.wma",
            "D:lists/old/x.pls=[playlist]\r\nFile1=..\\music\\b.wav\r\nfile2=C:\\c.wma\r\nFile3=gone.mp3\r\n"
            "NumberOfEntries=3\r\n"},
           "EDC");
    frmplejlist* e = editor(u"nový playlist"_s);
    {
        // The first answer is for the question before the import, the second closes the summary
        // after it.
        Odpovede o({tlacidlo(1), tlacidlo(1)});
        pusti(e, u"D:\\lists\\old\\x.pls"_s);
    }
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[0].nadpis, u"Pridanie súboru"_s);
    EXPECT_EQ(boxy[0].otazka, u"Chceš pridať všetky súbory, na ktoré odkazuje playlist 'D:\\lists\\old\\x.pls' ?"_s);
    EXPECT_EQ(boxy[0].tlacidla, u" ÁNO ;Zrušiť"_s);
    EXPECT_EQ(boxy[1].nadpis, u"Hotovo"_s);
    // The first number counts every entry added, the invalid one included: b.wav, c.wma and
    // gone.mp3 make 3, of which gone.mp3 is the 1 invalid link.
    EXPECT_EQ(boxy[1].otazka, u"Počet pridaných súborov: 3\rPočet pridaných neplatných odkazov: 1"_s);
    EXPECT_EQ(boxy[1].tlacidla, u"Oukej ..."_s);
    // A leading ".." is the parent of the playlist's folder, as in the explorer and the editor's load.
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=D:\\lists\\old\\..\\music\\b.wav"_s,
                                     u"položka:2súbor=C:\\c.wma"_s, u"položka:3súbor=D:\\lists\\old\\gone.mp3"_s}));
    EXPECT_FALSE(cervena(e, 0));
    EXPECT_TRUE(cervena(e, 2));
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(2));
    EXPECT_EQ(e->pocet_poloziek, 3);
    EXPECT_TRUE(e->zmena);

    // Zrušiť changes nothing.
    e->zmena = false;
    boxy.clear();
    {
        // A single answer is enough, because after Zrušiť no summary follows.
        Odpovede o({tlacidlo(2)});
        pusti(e, u"D:\\lists\\old\\x.pls"_s);
    }
    EXPECT_EQ(boxy.size(), 1);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 3);
    EXPECT_FALSE(e->zmena);
}

TEST_F(EditorTest, ImportingAPlaylistWithoutEntries) {
    spusti({"E:a.mp3", "E:empty.m3u=nothing here\r\n"});
    frmplejlist* e = editor(u"nový playlist"_s);
    // Into an empty list: nothing to select, the list stays empty.
    {
        Odpovede o({tlacidlo(1), tlacidlo(1)});
        pusti(e, u"E:\\empty.m3u"_s);
    }
    ASSERT_EQ(boxy.size(), 2);
    // With no invalid links the summary leaves out its second line instead of giving a zero.
    EXPECT_EQ(boxy[1].otazka, u"Počet pridaných súborov: 0"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 0);
    EXPECT_EQ(e->lblbar->text(), QString());
    EXPECT_TRUE(e->zmena);
    // Into a list with items: the last one is shown.
    pusti(e, u"E:\\a.mp3"_s);
    {
        Odpovede o({tlacidlo(1), tlacidlo(1)});
        pusti(e, u"E:\\empty.m3u"_s);
    }
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(0));
}

TEST_F(EditorTest, ADropOnASortedListLandsInItsPlaceAndLastInTheInsertionOrder) {
    spusti({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:l.m3u=c.mp3\r\na.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    e->zoradit_vzostupne->trigger();
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"c.mp3"_s}));
    pusti(e, u"E:\\b.mp3"_s);
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}));
    // Putting the items back in insertion order is long work that lets the event loop run, so it
    // goes through run, unlike the plain trigger of the sorting above. The file's order c, a comes
    // back, with the dropped b after it.
    run(e, e->neradit);
    EXPECT_EQ(texty(e), (QStringList{u"c.mp3"_s, u"a.mp3"_s, u"b.mp3"_s}));
}

TEST_F(EditorTest, AnItemFromAnotherEditorIsAddedAndStaysThere) {
    spusti({"E:a.mp3", "E:l.m3u=a.mp3\r\n"});
    frmplejlist* zdroj = editor(u"E:\\l.m3u"_s);
    frmplejlist* ciel = editor(u"nový playlist"_s);
    klikni(zdroj->Lview, zdroj->Lview->topLevelItem(0));
    // The drag's handlers are called directly, in the order a real drag would use: start, drop on
    // the target, complete. The start fills the shared drag fields checked below, and the complete
    // empties them.
    QMimeData* data = zdroj->Lview_OLEStartDrag();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(di3::ui::tahane_z_okna, u"vrbalinfrmplejlist1"_s);
    EXPECT_EQ(di3::ui::tahane_z_prvku, u"Lview"_s);
    EXPECT_EQ(di3::ui::tahany_kluc, u"položka:1súbor=a.mp3"_s);
    pusti(ciel, data);
    zdroj->Lview_OLECompleteDrag();
    delete data;
    // The source keeps the entry as its playlist has it, relative to E:\. The target has no such
    // folder to go by, so it must receive the full path.
    EXPECT_EQ(kluce(ciel), QStringList{u"položka:1súbor=E:\\a.mp3"_s});
    EXPECT_EQ(kluce(zdroj), QStringList{u"položka:1súbor=a.mp3"_s});
    EXPECT_EQ(di3::ui::tahane_z_okna, QString());
    EXPECT_EQ(di3::ui::tahane_z_prvku, QString());
}

TEST_F(EditorTest, AFullListRefusesMoreItems) {
    QByteArray plny;
    // Every entry is a.mp3, so b.mp3 is no duplicate and its drop meets only the limit. These
    // playlists are built at run time because their length depends on mostItems.
    for (int i = 0; i < frmplejlist::mostItems; ++i)
        plny += "a.mp3\r\n";
    spusti({"E:a.mp3", "E:b.mp3", "E:two.m3u=a.mp3\r\nb.mp3\r\n"});
    disky->file(u"E:\\full.m3u"_s, plny);
    disky->file(u"E:\\more.m3u"_s, plny + "b.mp3\r\n");
    frmplejlist* e = editor(u"E:\\full.m3u"_s);
    ASSERT_EQ(e->pocet_poloziek, frmplejlist::mostItems);
    {
        Odpovede o({tlacidlo(1), tlacidlo(1), tlacidlo(1)});
        pusti(e, u"E:\\b.mp3"_s);
        pusti(e, u"E:\\two.m3u"_s);
    }
    ASSERT_EQ(boxy.size(), 3) << "the refused drop, the import's question, the refused import";
    EXPECT_EQ(boxy[0].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[0].otazka.contains(u"32767"_s)) << boxy[0].otazka.toStdString();
    EXPECT_EQ(boxy[2].nadpis, u"CHYBA"_s);
    EXPECT_EQ(e->pocet_poloziek, frmplejlist::mostItems);
    EXPECT_FALSE(e->zmena);

    // A longer playlist loads as far as the list goes, and says so.
    boxy.clear();
    // Declared outside the block because it is used after the answers end. The message appears
    // while the playlist is still loading, so the answer has to be in place before the editor
    // opens.
    frmplejlist* dlhy = nullptr;
    {
        Odpovede o({tlacidlo(1)});
        dlhy = editor(u"E:\\more.m3u"_s);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"CHYBA"_s);
    EXPECT_EQ(dlhy->Lview->topLevelItemCount(), frmplejlist::mostItems);
}

} // namespace

TEST_F(EditorTest, AnM3u8OrXspfPlaylistIsImportedLikeTheOthers) {
    spusti({"D:music/b.wav", "D:lists/x.m3u8=#EXTM3U\n#EXTINF:1,b\n../music/b.wav\n",
            "D:lists/y.xspf=<playlist><trackList><track><location>../music/b.wav</location></track></trackList>"
            "</playlist>"},
           "ED");
    frmplejlist* e = editor(u"nový playlist"_s);
    for (const QString& list : {u"D:\\lists\\x.m3u8"_s, u"D:\\lists\\y.xspf"_s}) {
        Odpovede o({tlacidlo(1), tlacidlo(1)});
        pusti(e, list);
    }
    // Two boxes for each playlist, the question and then the summary, so the summaries are at 1
    // and 3. The second playlist brings the same file again, and an import asks nothing about
    // duplicates.
    ASSERT_EQ(boxy.size(), 4);
    EXPECT_EQ(boxy[1].otazka, u"Počet pridaných súborov: 1"_s);
    EXPECT_EQ(boxy[3].otazka, u"Počet pridaných súborov: 1"_s);
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=D:\\lists\\..\\music\\b.wav"_s,
                                     u"položka:2súbor=D:\\lists\\..\\music\\b.wav"_s}));
    EXPECT_FALSE(cervena(e, 0));
    EXPECT_FALSE(cervena(e, 1));
}

// A file manager's files (file URIs) are added one by one as drops of their drive paths: a playlist's
// question answered, its import ended, then the files after it; a URI no drive holds has its message.
TEST_F(EditorTest, FilesFromAFileManagerAreAddedOneByOne) {
    spusti({"C:music/a.mp3", "C:music/b.wav", "C:music/l.m3u=a.mp3\r\nb.wav\r\n"});
    frmplejlist* e = editor(u"nový playlist"_s);
    const auto uri = [&](const char* path) { return QUrl::fromLocalFile(*fs->hostPath(QString::fromUtf8(path))); };
    QMimeData data;
    // The playlist comes first on purpose: b.wav and a.mp3 are duplicates only if its import has
    // ended before they are added. The ftp address between them shows that a refused one does not
    // stop the rest.
    data.setUrls({uri("C:\\music\\l.m3u"), uri("C:\\music\\b.wav"), QUrl(u"ftp://example.org/c.mp3"_s),
                  uri("C:\\music\\a.mp3")});
    {
        Odpovede o({tlacidlo(1), tlacidlo(1), tlacidlo(1), tlacidlo(1), tlacidlo(1)});
        send_drop(e, &data);
        // The adding goes on after the drop itself returns, so the test waits for 2 imported items
        // and 2 single files, still inside the block that holds the answers.
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->Lview->topLevelItemCount() == 4; }, 20000));
        finish(e);
    }
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.wav"_s, u"b.wav"_s, u"a.mp3"_s}));
    QStringList said;
    for (const Box& b : boxy)
        said << b.nadpis + u": "_s + b.otazka;
    EXPECT_EQ(said, (QStringList{
                        u"Pridanie súboru: Chceš pridať všetky súbory, na ktoré odkazuje playlist 'C:\\music\\l.m3u' ?"_s,
                        u"Hotovo: Počet pridaných súborov: 2"_s,
                        u"Duplicitná položka: V playliste sa už nachádza odkaz na tento súbor 'C:\\music\\b.wav', "
                        u"chceš ho i npariek tomu pridať do playlistu ?"_s,
                        u"CHYBA: Súbor 'ftp://example.org/c.mp3' nie je na žiadnom disku."_s,
                        u"Duplicitná položka: V playliste sa už nachádza odkaz na tento súbor 'C:\\music\\a.mp3', "
                        u"chceš ho i npariek tomu pridať do playlistu ?"_s,
                    }));
}
