#include "core/id3.h"
#include "core/playlist_reader.h"
#include "core/wildcard.h"
#include "playlist_checks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace di3::core;

// Inputs that once broke a reader (kept by tools/fuzz.sh) run through every reader with the playlist fuzzer's
// checks, the tag parser and the pattern match.
TEST(Regressions, KeptInputsReadWithoutFault) {
    const QDir dir(QStringLiteral(DI3_CORE_REGRESSIONS));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no inputs in " << dir.path().toStdString();
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader})
            for (const PlaylistEntry& e : parsePlaylist(bytes, *form, "windows-1250"))
                EXPECT_GT(e.number, 0);
        EXPECT_TRUE(di3::fuzz::playlistChecksHold(bytes)) << name.toStdString();
        EXPECT_EQ(parseId3(bytes.right(128), "windows-1250").titul.size(), 30);
        const QString text = QString::fromUtf8(bytes);
        const qsizetype half = text.size() / 2;
        (void)matches(text.mid(half), text.left(half));
    }
}
