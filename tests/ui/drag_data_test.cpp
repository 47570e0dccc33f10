// What a drag out of a list carries, and the drive paths a drop from a file manager names.
#include "platform/hostpaths.h"
#include "support/tempdrives.h"
#include "ui/drag_data.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include <memory>
#include <ostream>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using di3::ui::DroppedFile;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

TEST(DragData, TheDrivePathComesFirstAndTheHostFileBesideItAsAFileUri) {
    TempDrives t({"E:Rock/01 Intro #1.mp3", "E:Rock/"}, "E");
    t.hostFile(u"E:\\Rock\\caf"_s + di3::platform::hostText("\xE9") + u".mp3"_s);
    const std::unique_ptr<QMimeData> data(di3::ui::fileDragData(u"E:\\Rock\\01 Intro #1.mp3"_s, t.fs()));
    ASSERT_GE(data->formats().size(), 2);
    EXPECT_EQ(data->formats().at(0), u"text/plain"_s);
    EXPECT_TRUE(data->formats().contains(u"text/uri-list"_s));
    EXPECT_EQ(data->text(), u"E:\\Rock\\01 Intro #1.mp3"_s);
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls().at(0).toLocalFile(), t.root(u'E') + u"/Rock/01 Intro #1.mp3"_s);
    EXPECT_TRUE(data->data(u"text/uri-list"_s).contains("%20Intro%20%231.mp3"))
        << data->data(u"text/uri-list"_s).constData();

    // A name that is not UTF-8 keeps its byte in the URI, and comes back as the same drive path.
    const QString cafe = u"E:\\Rock\\caf"_s + di3::platform::hostText("\xE9") + u".mp3"_s;
    const std::unique_ptr<QMimeData> bytes(di3::ui::fileDragData(cafe, t.fs()));
    EXPECT_TRUE(bytes->data(u"text/uri-list"_s).contains("caf%E9.mp3")) << bytes->data(u"text/uri-list"_s).constData();
    QMimeData fromManager;
    fromManager.setUrls(bytes->urls());
    const QList<DroppedFile> back = di3::ui::droppedFiles(&fromManager, t.fs());
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].path, cafe);
    EXPECT_FALSE(back[0].outside);
}

TEST(DragData, ADropNamesTheDrivePathsOfItsFileUrisOrHostPaths) {
    TempDrives t({"E:Rock/a.mp3", "C:other/b.wav"}, "EC");
    const QString e = t.root(u'E'), c = t.root(u'C');
    const auto uris = [](const QStringList& texts) {
        auto* d = new QMimeData;
        QList<QUrl> list;
        for (const QString& u : texts)
            list << QUrl(u);
        d->setUrls(list);
        return d;
    };
    const auto text = [](const QString& s) {
        auto* d = new QMimeData;
        d->setText(s);
        return d;
    };
    struct Case {
        QMimeData* data;
        QList<DroppedFile> files;
    };
    const auto in = [](const QString& path) { return DroppedFile{path, false, {}}; };
    const auto out = [](const QString& shown) { return DroppedFile{{}, true, shown}; };
    auto* both = uris({u"file://"_s + c + u"/other/b.wav"_s});
    both->setText(u"E:\\Rock\\a.mp3"_s);
    auto* named = uris({u"file://"_s + c + u"/other/b.wav"_s});
    named->setText(u"b.wav"_s);
    const Case cases[] = {
        // The windows' own text, as it is, also with file URIs beside it and also when it names nothing.
        {text(u"E:\\Rock\\a.mp3"_s), {in(u"E:\\Rock\\a.mp3"_s)}},
        {text(u"some words"_s), {in(u"some words"_s)}},
        {both, {in(u"E:\\Rock\\a.mp3"_s)}},
        // Other text beside file URIs (a file manager's name of the file): the URIs.
        {named, {in(u"C:\\other\\b.wav"_s)}},
        // A file manager's URIs, one file after another; not a file URI, or no drive's, is outside.
        {uris({u"file://"_s + e + u"/Rock/a.mp3"_s, u"file://localhost"_s + c + u"/other/b.wav"_s}),
         {in(u"E:\\Rock\\a.mp3"_s), in(u"C:\\other\\b.wav"_s)}},
        {uris({u"file://"_s + e + u"/Rock/missing%20one.mp3"_s}), {in(u"E:\\Rock\\missing one.mp3"_s)}},
        {uris({u"https://example.org/a.mp3"_s, u"file:///nowhere-on-a-drive/x.mp3"_s, u"file://otherhost/x.mp3"_s}),
         {out(u"https://example.org/a.mp3"_s), out(u"/nowhere-on-a-drive/x.mp3"_s), out(u"file://otherhost/x.mp3"_s)}},
        // Host paths or file URIs as text, one a line.
        {text(e + u"/Rock/a.mp3\r\n"_s + u"file://"_s + c + u"/other/b.wav\n"_s),
         {in(u"E:\\Rock\\a.mp3"_s), in(u"C:\\other\\b.wav"_s)}},
        {text(u"/nowhere-on-a-drive/y.mp3"_s), {out(u"/nowhere-on-a-drive/y.mp3"_s)}},
    };
    std::vector<std::unique_ptr<QMimeData>> owned;
    for (const Case& k : cases)
        owned.emplace_back(k.data);
    for (const Case& k : cases) {
        const QList<DroppedFile> got = di3::ui::droppedFiles(k.data, t.fs());
        const std::string what = QString(k.data->formats().join(u',') + u' ' + k.data->text()).toStdString();
        ASSERT_EQ(got.size(), k.files.size()) << what;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].outside, k.files[i].outside) << what << " #" << i;
            if (k.files[i].outside) {
                EXPECT_EQ(got[i].shown, k.files[i].shown) << what << " #" << i;
            } else {
                EXPECT_EQ(got[i].path, k.files[i].path) << what << " #" << i;
            }
        }
    }
    EXPECT_TRUE(di3::ui::droppedFiles(nullptr, t.fs()).isEmpty());
}

} // namespace
