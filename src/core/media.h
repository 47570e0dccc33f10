#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

namespace di3::core {

// The music test by ending: at least three characters, the last three exactly "mp3", "wav" or "wma".
// No dot is required; the comparison is case-sensitive. Also the entry test of the listing form. The types
// that the settings add (core/file_types.h) are taken after a dot ("a.flac", not "grape"), case-sensitive too.
bool je_hudba(QStringView text);

// The explorer's playlist test on a lower-cased file name: a playlist type the file list takes ("*.m3u",
// "*.pls", "*.asx", "*.m3u8", "*.xspf"; core/file_types.h).
bool isListedPlaylistName(const QString& lowerName);
// The file list menu's playlist test on a full path, without lower-casing: the same endings.
bool isPlaylistPath(const QString& path);
// The entry test of the editor form: the line matches "*.wav", "*.mp3" or "*.wma" (the music types in use).
bool isEditorEntry(QStringView line);

// The extension-to-icon table, in the order it was filled.
class IconTable {
public:
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    const QList<QPair<QString, QString>>& entries() const { return entries_; }
    void add(const QString& extension, const QString& key);
    // The icon key of extension; "" for an extension without one.
    QString value(QStringView extension) const;

private:
    QList<QPair<QString, QString>> entries_;
};

// The process-wide table `ikony`; empty until inicializacia() has run.
const IconTable& ikony();

// The icon key of a name or line that passed one of the tests above: for a text ending in the extension of a
// type outside `ikony` (".m3u8", ".xspf", ".flac" where it is in use) that type's icon, else ikony of its
// last three characters.
QString iconFor(const QString& text);

// Start-up: fills `ikony` from the types' icons when it is empty (a second run leaves it as it is) and
// resets the skin palette.
void inicializacia();

} // namespace di3::core
