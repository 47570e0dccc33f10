#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

#include <sys/stat.h>

namespace di3::platform {

// Host names are bytes, most often UTF-8. A byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80 + (byte - 0x80), and back, so every name maps to its own text and that text to the same bytes;
// two names that differ only in such bytes stay two files. Display them with displayText.
QString hostText(QByteArrayView bytes);
QByteArray hostBytes(QStringView text);
// The index of the first unit of text that stands for an undecodable byte; -1 when none.
qsizetype undecodableByteAt(QStringView text);
// text with each undecodable byte's surrogate shown as the replacement mark U+FFFD (text itself, not a
// copy, when it has none).
QString displayText(const QString& text);
// text in lower case, the undecodable bytes' surrogates kept (QString::toLower makes them U+FFFD).
QString lowerText(const QString& text);

// A drive path translated to the host.
struct HostPath {
    QByteArray host;     // the host path in the file system's encoding (UTF-8)
    bool exists = false; // st is valid when true (stat, following symbolic links)
    struct stat st {};
    int rootSize = 0;    // bytes of `host` that are the drive's folder
};

// The drive table and the translation of drive paths to host paths and back.
class HostPaths {
public:
    explicit HostPaths(const QMap<QChar, QString>& drives);

    bool hasDrive(QChar letter) const;
    // The host folder of a drive ("" when unmapped).
    QString root(QChar letter) const;
    const QMap<QChar, QString>& drives() const { return drives_; }

    // Resolves `.`, `..` and letter case. Tries the exact spelling first (one stat); when it misses, matches
    // component by component, each costing one stat and, when that misses, one listing of its folder in
    // which the first name equal to it ignoring case is taken. An unmatched rest is kept as written.
    // False for an unmapped drive, a text that is no drive path, or a name the host cannot hold.
    bool resolve(QStringView path, HostPath& out) const;
    // The text part of resolve(): the host path as written, `.` and `..` resolved, nothing looked up
    // (out.exists is false).
    bool translate(QStringView path, HostPath& out) const;
    // The letter-case part of resolve() for a translated path whose exact spelling does not exist.
    void matchCase(HostPath& out) const;
    // Longest matching drive folder; nullopt when no drive holds hostPath or a name has a backslash.
    std::optional<QString> drivePath(const QString& hostPath) const;

    // Names equal ignoring case the way the drive-path matching compares them.
    static bool sameNameIgnoringCase(const char* a, qsizetype aSize, const char* b, qsizetype bSize);

private:
    QMap<QChar, QString> drives_;
    std::array<QByteArray, 26> roots_; // UTF-8, no trailing slash ("" for the host root)
    std::array<bool, 26> mapped_{};
};

} // namespace di3::platform
