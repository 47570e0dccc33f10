#pragma once

#include "platform/filesystem.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <optional>

namespace di3::core {

// The list form or the PLS form built path by path, so that a long list is held once, as its text. For a
// text to be written in an encoding the lines are encoded as they come, a piece of whole lines at a time, so
// the text is never held in UTF-16 as well as encoded; the bytes are those encodePlaylist gives for the whole
// text (a code page that cannot hold a line, or whose bytes would read back as UTF-8, turns them into UTF-8).
class PlaylistText {
public:
    explicit PlaylistText(bool pls, const QByteArray& encoding = {});
    void add(QStringView path);
    qsizetype count() const { return count_; }
    QString takeText();     // the text, for a PlaylistText made without an encoding
    // The file's bytes: the text in the encoding, as encodePlaylist gives them; nullopt when the encoding
    // cannot hold a name, with refusal() saying which.
    std::optional<QByteArray> takeBytes();
    const platform::FsError& refusal() const { return refusal_; }

private:
    void end();
    void encodePiece();
    void appendUtf8();
    void turnToUtf8();
    QString text_;     // the lines not encoded yet
    QByteArray bytes_; // the lines encoded so far
    QByteArray encoding_;
    QStringEncoder encoder_; // the code page's, when it is one this system knows
    QStringDecoder utf8Check_{QStringConverter::Utf8};
    qsizetype count_ = 0;
    bool pls_;
    bool utf8_;              // written in UTF-8 (asked for, or the encoding is unknown, or a line asked for it)
    bool hostBytes_ = false; // a UTF-8 line held a host name's own bytes
    bool refused_ = false;
    platform::FsError refusal_;
};

// The list form (M3U and TXT): one line per path, each ended by CR LF; nothing else.
QString listForm(const QStringList& paths);

// The PLS form: "[playlist]", "File<i>=<path>" for i = 1..N, "NumberOfEntries=<N>", each ended by CR LF.
QString plsForm(const QStringList& paths);

// Writes text in the playlist encoding (see encodePlaylist) through a temporary file that is renamed into
// place, so a failed write leaves an existing file as it was (see FileSystem::writeFile for readOnly).
// A host name's bytes that the encoding cannot hold fail with error 52 and a description naming the line.
platform::FsError writePlaylistText(platform::FileSystem& fs, const QString& path, const QString& text,
                                    const QByteArray& encoding,
                                    platform::FileSystem::ReadOnly readOnly = platform::FileSystem::ReadOnly::Refuse);

// The refusal of a text that the encoding cannot hold: error 52, naming the line with the host name's bytes.
platform::FsError unwritableName(const QString& text, const QByteArray& encoding);

} // namespace di3::core
