#include "platform/hostpaths.h"

#include "platform/mounttable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace di3::platform {

namespace {

int letterIndex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    return -1;
}

bool isAscii(const char* s, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

struct DirCloser {
    DIR* d;
    ~DirCloser() {
        if (d)
            closedir(d);
    }
};

// The length of the valid UTF-8 sequence at s[i] (1 to 4) with its code point, or 0 when the byte there
// starts none.
int utf8Sequence(const unsigned char* s, qsizetype i, qsizetype n, char32_t& codePoint) {
    const unsigned char c = s[i];
    codePoint = c;
    if (c < 0x80)
        return 1;
    int len;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000))
        return 0;
    codePoint = cp;
    return len;
}

// Whether text[i] stands for an undecodable byte: U+DC80 to U+DCFF on its own, not the second half of a
// character past U+FFFF (U+1F4BF is D83D DCBF), which hostText never puts after a lone first half.
bool isByteSurrogate(QStringView text, qsizetype i) {
    const char16_t u = text[i].unicode();
    return u >= 0xDC80 && u <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

} // namespace

QString hostText(QByteArrayView bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && s[i] < 0x80)
        ++i;
    if (i == n)
        return QString::fromLatin1(bytes.data(), n); // ASCII, the common case
    QString out;
    out.reserve(n);
    out.append(QLatin1StringView(bytes.data(), i));
    while (i < n) {
        char32_t cp;
        const int len = utf8Sequence(s, i, n, cp);
        if (len == 0) {
            out.append(QChar(char16_t(0xDC00 + s[i])));
            ++i;
        } else {
            out.append(QChar::fromUcs4(cp)); // not fromUtf8, which drops a U+FEFF as if it were a byte-order mark
            i += len;
        }
    }
    return out;
}

QByteArray hostBytes(QStringView text) {
    // Most names are ASCII: one byte a character, in one pass.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* ascii = out.data();
    qsizetype n = 0;
    for (; n < text.size() && text[n].unicode() < 0x80; ++n)
        ascii[n] = char(text[n].unicode());
    if (n == text.size())
        return out;
    out.clear();
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isByteSurrogate(text, i))
            continue;
        // A lone surrogate of another kind cannot be a host name's and stays U+FFFD, as toUtf8 makes it.
        out.append(text.mid(start, i - start).toUtf8());
        if (i < text.size())
            out.append(char(text[i].unicode() - 0xDC00));
        start = i + 1;
    }
    return out;
}

qsizetype undecodableByteAt(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isByteSurrogate(text, i))
            return i;
    return -1;
}

QString displayText(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isByteSurrogate(text, i))
            out[i] = QChar(QChar::ReplacementCharacter);
    return out;
}

QString lowerText(const QString& text) {
    qsizetype start = 0;
    QString out;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isByteSurrogate(text, i))
            continue;
        if (start == 0 && i == text.size())
            return text.toLower(); // no undecodable bytes: the common case
        out.append(QStringView(text).mid(start, i - start).toString().toLower());
        if (i < text.size())
            out.append(text[i]);
        start = i + 1;
    }
    return out;
}

HostPaths::HostPaths(const QMap<QChar, QString>& drives) {
    for (auto it = drives.cbegin(); it != drives.cend(); ++it) {
        const int i = letterIndex(it.key());
        if (i < 0 || it.value().isEmpty())
            continue;
        const QString folder = QDir::cleanPath(it.value());
        drives_.insert(QChar(char16_t(u'A' + i)), folder);
        QByteArray bytes = hostBytes(folder);
        if (bytes == "/")
            bytes.clear();
        roots_[i] = bytes;
        mapped_[i] = true;
    }
}

bool HostPaths::hasDrive(QChar letter) const {
    const int i = letterIndex(letter);
    return i >= 0 && mapped_[i];
}

QString HostPaths::root(QChar letter) const {
    return drives_.value(letter.toUpper());
}

bool HostPaths::sameNameIgnoringCase(const char* a, qsizetype aSize, const char* b, qsizetype bSize) {
    if (isAscii(a, aSize) && isAscii(b, bSize)) {
        if (aSize != bSize)
            return false;
        for (qsizetype i = 0; i < aSize; ++i)
            if (asciiLower(a[i]) != asciiLower(b[i]))
                return false;
        return true;
    }
    return hostText(QByteArrayView(a, aSize)).compare(hostText(QByteArrayView(b, bSize)), Qt::CaseInsensitive) == 0;
}

bool HostPaths::resolve(QStringView path, HostPath& out) const {
    if (!translate(path, out))
        return false;
    out.exists = ::stat(out.host.constData(), &out.st) == 0;
    if (!out.exists && (errno == ENOENT || errno == ENOTDIR))
        matchCase(out);
    return true;
}

namespace {

// Appends the names of rest (the drive path after "X:", in bytes or in ASCII characters) to host as "/name",
// resolving "." and "..", which never climb above rootSize; false for a name holding a NUL.
template <typename Char> bool appendNames(const Char* rest, qsizetype size, QByteArray& host, qsizetype rootSize) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && rest[i] != '\\' && rest[i] != '/')
            continue;
        const Char* part = rest + start;
        const qsizetype n = i - start;
        start = i + 1;
        if (n == 0 || (n == 1 && part[0] == '.'))
            continue;
        if (n == 2 && part[0] == '.' && part[1] == '.') {
            if (host.size() > rootSize)
                host.truncate(host.lastIndexOf('/'));
            continue;
        }
        if (std::find(part, part + n, Char(0)) != part + n)
            return false;
        host.append('/');
        if constexpr (sizeof(Char) == 1) {
            host.append(part, n);
        } else {
            const qsizetype at = host.size();
            host.resize(at + n);
            std::copy(part, part + n, host.data() + at); // ASCII: one byte a character
        }
    }
    return true;
}

// The common drive path, "\\name\\name..." in ASCII with no empty name, no "." or ".." and no NUL, appended to
// host in one pass, each separator as '/'; false, with host as it was, for any other, which the walk by names
// takes.
bool appendPlainNames(QStringView text, QByteArray& host) {
    const qsizetype n = text.size();
    if (n < 2 || (text[0] != u'\\' && text[0] != u'/'))
        return false;
    const qsizetype at = host.size();
    host.resize(at + n);
    char* out = host.data() + at;
    const char16_t* in = text.utf16();
    bool afterSeparator = false;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight units at a time: a unit past ASCII or a NUL, or a separator or '.' right after a separator, stops it.
    __m128i carry = _mm_setzero_si128(); // the last unit's separator mask, moved to the first lane
    for (; n - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i separator =
            _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\\')), _mm_cmpeq_epi16(v, _mm_set1_epi16('/')));
        const __m128i after = _mm_or_si128(_mm_slli_si128(separator, 2), carry);
        const __m128i bad =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F)), _mm_cmplt_epi16(v, _mm_set1_epi16(1))),
                         _mm_and_si128(after, _mm_or_si128(separator, _mm_cmpeq_epi16(v, _mm_set1_epi16('.')))));
        if (_mm_movemask_epi8(bad) != 0) {
            host.truncate(at);
            return false;
        }
        const __m128i slashed =
            _mm_or_si128(_mm_and_si128(separator, _mm_set1_epi16('/')), _mm_andnot_si128(separator, v));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(slashed, slashed));
        carry = _mm_srli_si128(separator, 14);
    }
    afterSeparator = i > 0 && (in[i - 1] == u'\\' || in[i - 1] == u'/');
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        const bool separator = c == u'\\' || c == u'/';
        if (c == 0 || c >= 0x80 || (afterSeparator && (separator || c == u'.'))) {
            host.truncate(at);
            return false;
        }
        out[i] = separator ? '/' : char(c);
        afterSeparator = separator;
    }
    if (afterSeparator) {
        host.truncate(at);
        return false;
    }
    return true;
}

} // namespace

bool HostPaths::translate(QStringView path, HostPath& out) const {
    out.exists = false;
    if (path.size() < 2 || path.at(1) != u':')
        return false;
    const int drive = letterIndex(path.at(0));
    if (drive < 0 || !mapped_[drive])
        return false;

    // Build the host path in place, in the room `out` already has: separators are ASCII, so the UTF-8 bytes
    // split like the text does, and an ASCII text (most are) is its own bytes.
    const QStringView text = path.sliced(2);
    QByteArray& host = out.host;
    host.resize(0);
    host.append(roots_[drive]);
    const qsizetype rootSize = host.size();
    if (appendPlainNames(text, host)) {
        out.rootSize = int(rootSize);
        return true;
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray rest = ascii ? QByteArray() : hostBytes(text);
    host.reserve(rootSize + (ascii ? text.size() : rest.size()) + 1);
    const bool named = ascii ? appendNames(text.utf16(), text.size(), host, rootSize)
                             : appendNames(rest.constData(), rest.size(), host, rootSize);
    if (!named)
        return false;
    if (host.isEmpty())
        host = "/";
    out.rootSize = int(rootSize);
    return true;
}

void HostPaths::matchCase(HostPath& out) const {
    out.exists = false;
    if (out.host.size() <= out.rootSize)
        return; // the drive's own folder is missing
    const QByteArray written = out.host;
    QByteArray& cur = out.host;
    qsizetype pos = out.rootSize; // at a '/' of `written`, or its end
    // Mostly only the file name is spelled otherwise (the file list's lower-cased keys): when the folder
    // exists as written, only the last component needs matching.
    const qsizetype lastSlash = written.lastIndexOf('/');
    if (lastSlash > out.rootSize) {
        cur.truncate(lastSlash);
        if (::stat(cur.constData(), &out.st) == 0 && S_ISDIR(out.st.st_mode))
            pos = lastSlash;
    }
    cur.truncate(pos);
    while (pos < written.size()) {
        const qsizetype next = [&] {
            const qsizetype slash = written.indexOf('/', pos + 1);
            return slash < 0 ? written.size() : slash;
        }();
        const char* part = written.constData() + pos + 1;
        const qsizetype n = next - pos - 1;
        const qsizetype before = cur.size();
        cur.append('/');
        cur.append(part, n);
        if (::stat(cur.constData(), &out.st) == 0) {
            pos = next;
            continue;
        }
        cur.truncate(before);
        // One listing of the folder: the first entry whose name equals the component ignoring case.
        bool found = false;
        {
            DirCloser dir{::opendir(cur.isEmpty() ? "/" : cur.constData())};
            if (dir.d) {
                while (const dirent* e = ::readdir(dir.d)) {
                    const qsizetype len = qsizetype(std::strlen(e->d_name));
                    if (std::memchr(e->d_name, '\\', size_t(len)))
                        continue; // cannot be written in a drive path
                    if (sameNameIgnoringCase(e->d_name, len, part, n)) {
                        cur.append('/');
                        cur.append(e->d_name, len);
                        found = true;
                        break;
                    }
                }
            }
        }
        if (!found || ::stat(cur.constData(), &out.st) != 0) {
            if (!found)
                cur.append(written.constData() + pos, written.size() - pos);
            else
                cur.append(written.constData() + next, written.size() - next);
            return;
        }
        pos = next;
    }
    out.exists = true;
}

std::optional<QString> HostPaths::drivePath(const QString& hostPath) const {
    if (hostPath.isEmpty())
        return std::nullopt;
    QString clean = hostPath.startsWith(u'/') ? hostPath : QDir::currentPath() + u'/' + hostPath;
    clean = QDir::cleanPath(clean);
    QChar bestLetter;
    qsizetype bestSize = -1;
    for (auto it = drives_.cbegin(); it != drives_.cend(); ++it) {
        if (it.value().size() > bestSize && isUnder(clean, it.value())) {
            bestLetter = it.key();
            bestSize = it.value().size();
        }
    }
    if (bestSize < 0)
        return std::nullopt;
    QString rest = clean.mid(bestSize);
    if (rest.contains(u'\\'))
        return std::nullopt;
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    rest.replace(u'/', u'\\');
    return QString(bestLetter) + QStringLiteral(":\\") + rest;
}

} // namespace di3::platform
