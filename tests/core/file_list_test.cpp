/*
 * Lists folders on temporary drives with zobraz_subory and inspects the resulting nodes by key. A
 * playlist's node is followed by its entries one level down, and an entry's key holds the playlist
 * name, a number and the entry text as written. cesta_polozky goes the other way, from a key and
 * the listing's txtPath to a path. Further tests cover a stop during listing, folders and
 * playlists that cannot be read, and the error texts.
 */
#include "core/file_list.h"
#include "core/media.h"

#include "support/countingfs.h"
#include "support/tempdrives.h"
#include "support/withoutprivileges.h"

#include <QFile>

#include <stop_token>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;
using Kind = FileListNode::Kind;

namespace {

// The nodes of a listing by key, in order.
QStringList keys(const FileListing& l) {
    QStringList out;
    for (const FileListNode& n : l.nodes)
        out.append(n.key);
    return out;
}

// Returns the first node with this key, or null. The pointer leads into the listing, which must
// outlive it and keep its nodes unchanged.
const FileListNode* node(const FileListing& l, const QString& key) {
    for (const FileListNode& n : l.nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

// Asks the listing it serves to stop as soon as a playlist is read.
class StopAtPlaylist : public CountingFileSystem {
public:
    StopAtPlaylist(di3::platform::FileSystem& inner, std::stop_source& stop)
        : CountingFileSystem(inner)
        , stop_(stop) {}
    // The stop is requested before the read is passed on, so the caller still receives the
    // contents and meets the stop only afterwards.
    di3::platform::FsError readFile(const QString& path, QByteArray& out, qint64 limit = -1) const override {
        stop_.request_stop();
        return CountingFileSystem::readFile(path, out, limit);
    }

private:
    // Held by reference: the source must outlive this object, and the const readFile can still
    // request the stop on it.
    std::stop_source& stop_;
};

} // namespace

class FileList : public ::testing::Test {
protected:
    void SetUp() override { inicializacia(); }
};

TEST_F(FileList, KindsAndOrder) {
    // Five nodes come from this: c.txt and the x.txt entry are no music, and e.mp3 lies in a
    // subfolder. songmp3 is listed although it has no dot before mp3, and the entry rock\a.mp3
    // although its file is missing.
    TempDrives t({"D:lists/A.MP3", "D:lists/b.wav", "D:lists/c.txt", "D:lists/d.M3U=rock\\a.mp3\r\nx.txt\r\n",
                  "D:lists/songmp3", "D:lists/sub/e.mp3"},
                 "D");
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    EXPECT_TRUE(l.listed);
    EXPECT_FALSE(l.message);
    QStringList got = keys(l);
    // Top-level order is the file system's; sort the top level to compare, keeping the entry under its list.
    ASSERT_EQ(got.size(), 5);
    // Looked up before the sort below, which would destroy the order that puts an entry right
    // after its playlist.
    const qsizetype list = got.indexOf(u"d.m3u"_s);
    ASSERT_GE(list, 0);
    ASSERT_LT(list + 1, got.size());
    // The file's own node has a lower-cased key, while the entry's key keeps the playlist name as
    // it is on disk.
    EXPECT_EQ(got[list + 1], u"pl=d.M3U001id=rock\\a.mp3"_s);
    got.sort();
    EXPECT_EQ(got, (QStringList{u"a.mp3"_s, u"b.wav"_s, u"d.m3u"_s, u"pl=d.M3U001id=rock\\a.mp3"_s, u"songmp3"_s}));

    const FileListNode* playlist = node(l, u"d.m3u"_s);
    EXPECT_EQ(playlist->kind, Kind::Playlist);
    EXPECT_EQ(playlist->level, 0);
    EXPECT_TRUE(playlist->bold);
    EXPECT_EQ(playlist->color, 12);
    EXPECT_EQ(playlist->icon, u"winamp6"_s);
    const FileListNode* entry = node(l, u"pl=d.M3U001id=rock\\a.mp3"_s);
    EXPECT_EQ(entry->level, 1);
    EXPECT_EQ(entry->text, u"a.mp3"_s);
    EXPECT_EQ(entry->icon, u"winamp1"_s);
    EXPECT_EQ(entry->color, 11); // the file does not exist
    EXPECT_EQ(entry->background, 9);
    const FileListNode* music = node(l, u"a.mp3"_s);
    EXPECT_EQ(music->kind, Kind::Music);
    EXPECT_EQ(music->color, 10);
    EXPECT_FALSE(music->bold);
}

TEST_F(FileList, EntriesResolveAgainstTheListedFolder) {
    TempDrives t({"D:music/a.mp3", "D:lists/x.mp3",
                  "D:lists/Mix.pls=[playlist]\r\nFile1=x.mp3\r\nFile2=\\music\\a.mp3\r\nfile3=D:\\music\\a.mp3\r\n"
                  "File4=..\\music\\a.mp3\r\nFile5=x.mp3\r\nFile6=gone.mp3\r\nNumberOfEntries=6\r\n"},
                 "D");
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    QStringList entries;
    for (const FileListNode& n : l.nodes)
        if (n.kind == Kind::Entry) {
            entries.append(n.key);
            // A colour is set on an entry exactly when its file is missing, and cesta_polozky must
            // agree by giving no path for the same entry.
            EXPECT_EQ(n.color.has_value(), n.key.endsWith(u"gone.mp3")) << n.key.toStdString();
            EXPECT_EQ(cesta_polozky(t.fs(), n.key, l.txtPath).isEmpty(), n.key.endsWith(u"gone.mp3"));
        }
    // The header and the NumberOfEntries line give no nodes. File1 and File5 name the same file
    // and are both listed, told apart by their numbers.
    EXPECT_EQ(entries, (QStringList{u"pl=Mix.pls001id=File1=x.mp3"_s, u"pl=Mix.pls002id=File2=\\music\\a.mp3"_s,
                                    u"pl=Mix.pls003id=file3=D:\\music\\a.mp3"_s,
                                    u"pl=Mix.pls004id=File4=..\\music\\a.mp3"_s, u"pl=Mix.pls005id=File5=x.mp3"_s,
                                    u"pl=Mix.pls006id=File6=gone.mp3"_s}));
    EXPECT_EQ(node(l, u"pl=Mix.pls001id=File1=x.mp3"_s)->text, u"File1=x.mp3"_s);
    EXPECT_EQ(cesta_polozky(t.fs(), u"pl=Mix.pls002id=File2=\\music\\a.mp3"_s, l.txtPath), u"D:\\music\\a.mp3"_s);
    // The lower-cased key gives the name as it is on disk.
    EXPECT_EQ(cesta_polozky(t.fs(), u"mix.pls"_s, l.txtPath), u"D:\\lists\\Mix.pls"_s);
    EXPECT_EQ(cesta_polozky(t.fs(), u"x.mp3"_s, l.txtPath), u"D:\\lists\\x.mp3"_s);
    EXPECT_EQ(cesta_polozky(t.fs(), u"nothing.mp3"_s, l.txtPath), QString());
}

TEST_F(FileList, PlaylistNameHoldingIdMark) {
    TempDrives t({"D:lists/a.mp3"}, "D");
    // These names contain an "=", which in the constructor's strings separates a file from its
    // contents.
    t.file(u"D:\\lists\\squid=mix.m3u"_s, "a.mp3\r\n");
    t.file(u"D:\\lists\\mix123id=x.m3u"_s, "a.mp3\r\n");
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    // In the second key "123id=" inside the playlist name looks just like the mark before the
    // entry text. Splitting there would give "x.m3u001id=a.mp3" and no file; the right mark is the
    // one after the playlist's extension.
    for (const QString& key : {u"pl=squid=mix.m3u001id=a.mp3"_s, u"pl=mix123id=x.m3u001id=a.mp3"_s}) {
        const FileListNode* entry = node(l, key);
        ASSERT_NE(entry, nullptr) << key.toStdString();
        EXPECT_FALSE(entry->color);
        EXPECT_EQ(cesta_polozky(t.fs(), entry->key, l.txtPath), u"D:\\lists\\a.mp3"_s);
    }
    // The entry text may begin with "id=" itself, so taking the last mark would be wrong as well.
    EXPECT_EQ(entryTextOfKey(u"pl=MIX.M3U002id=id=x.mp3"_s), u"id=x.mp3"_s);
    EXPECT_EQ(entryTextOfKey(u"pl=A.M3U1234id=x.mp3"_s), u"x.mp3"_s);
    // The digits run together here: a.m3u8 followed by entry 001.
    EXPECT_EQ(entryTextOfKey(u"pl=a.m3u8001id=b.mp3"_s), u"b.mp3"_s);
}

TEST_F(FileList, MoreThan32767EntriesAreListedWhole) {
    QByteArray text;
    for (int i = 1; i <= 33000; ++i)
        text += "a.mp3\r\n";
    TempDrives t({"D:lists/a.mp3"}, "D");
    t.file(u"D:\\lists\\big.m3u"_s, text);
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    EXPECT_FALSE(l.message);
    // 33,000 entries, the playlist itself and a.mp3.
    ASSERT_EQ(l.nodes.size(), 33002);
    EXPECT_TRUE(node(l, u"pl=big.m3u33000id=a.mp3"_s));
    EXPECT_TRUE(node(l, u"pl=big.m3u001id=a.mp3"_s));
}

// A stopped listing ends before the next entry, with what it has and without an error.
TEST_F(FileList, AStoppedListingEndsWithWhatItHas) {
    TempDrives t({"D:lists/a.mp3", "D:lists/mix.m3u=a.mp3\r\na.mp3\r\n"}, "D");
    std::stop_source early;
    early.request_stop();
    const FileListing none = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250", early.get_token());
    // The folder counts as listed even with no nodes, which tells a stop from a missing folder.
    EXPECT_TRUE(none.listed);
    EXPECT_TRUE(none.nodes.isEmpty());
    EXPECT_FALSE(none.message);

    // The playlist is alone in this folder, so the result does not depend on the order in which
    // the file system gives its files.
    TempDrives one({"D:lists/mix.m3u=a.mp3\r\na.mp3\r\n"}, "D");
    std::stop_source atPlaylist;
    const StopAtPlaylist fs(one.fs(), atPlaylist);
    const FileListing part = zobraz_subory(fs, u"D:\\lists\\"_s, "windows-1250", atPlaylist.get_token());
    EXPECT_EQ(keys(part), QStringList{u"mix.m3u"_s});
    EXPECT_FALSE(part.message);
    // Without a stop the same folder gives the playlist and its two entries.
    EXPECT_EQ(keys(zobraz_subory(one.fs(), u"D:\\lists\\"_s, "windows-1250")).size(), 3);
}

TEST_F(FileList, MissingFolderKeepsTheList) {
    TempDrives t({"D:lists/"}, "D");
    // A missing folder is reported through listed alone: there is no message, and txtPath still
    // holds the path asked for. An empty folder differs by having listed set.
    const FileListing missing = zobraz_subory(t.fs(), u"D:\\nothing\\"_s, "windows-1250");
    EXPECT_EQ(missing.txtPath, u"D:\\nothing\\"_s);
    EXPECT_FALSE(missing.listed);
    EXPECT_FALSE(missing.message);
    EXPECT_FALSE(zobraz_subory(t.fs(), QString(), "windows-1250").listed);
    const FileListing empty = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    EXPECT_TRUE(empty.listed);
    EXPECT_TRUE(empty.nodes.isEmpty());
}

TEST_F(FileList, VanishedPlaylistIsListedWithoutEntries) {
    TempDrives t({"D:lists/"}, "D");
    // A link to nothing is enumerated as a file that cannot be opened, as if it vanished meanwhile.
    ASSERT_TRUE(QFile::link(t.host(u"D:\\lists\\gone-target.m3u"_s), t.host(u"D:\\lists\\gone.m3u"_s)));
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    EXPECT_FALSE(l.message);
    EXPECT_EQ(keys(l), QStringList{u"gone.m3u"_s});
}

TEST_F(FileList, AccessDeniedMessage) {
    // Number 70 has a text of its own that leaves out the description; 53 gets the general text
    // with number and description filled in.
    EXPECT_EQ(fileListErrorText(70, u"Permission denied"_s),
              u"Nie je možné zobraziť súbory, nie sú dostatočné práva k načítaniu súborov."_s);
    EXPECT_EQ(fileListErrorText(53, u"File not found"_s),
              u"Došlo k neočakávanej chybe !!!\rČíslo chyby: 53 , chybová správa: File not found , zdroj chyby: "
              u"DI3 vozavidavuv"_s);
    TempDrives t({"D:lists/a.m3u=a.mp3\r\n"}, "D");
    t.setMode(u"D:\\lists\\a.m3u"_s, 0);
    // Root can read a file whatever its mode, so privileges are dropped before listing. The object
    // has a name to keep it alive until the end of the test; a temporary would be gone before the
    // next line.
    const WithoutPrivileges asUser;
    const FileListing l = zobraz_subory(t.fs(), u"D:\\lists\\"_s, "windows-1250");
    // The message is dereferenced next, so the test must end here if there is none.
    ASSERT_TRUE(l.message);
    EXPECT_EQ(l.message->text, fileListErrorText(70, {}));
}
