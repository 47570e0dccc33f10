#include "app/cli/json_line.h"

#include <algorithm>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char hex[] = "0123456789abcdef";

} // namespace

void JsonLine::appendQuoted(std::string& out, QStringView value) {
    out += '"';
    appendEscaped(out, value);
    out += '"';
}

void JsonLine::appendQuoted(std::string& out, QStringView first, QStringView second) {
    out += '"';
    appendEscaped(out, first);
    appendEscaped(out, second);
    out += '"';
}

void JsonLine::appendQuotedWriting(std::string& out, QStringView first, QStringView second) {
    constexpr qsizetype piece = 256 * 1024;
    out += '"';
    for (QStringView value : {first, second}) {
        while (!value.isEmpty()) {
            qsizetype n = std::min(piece, value.size());
            // A character past U+FFFF stays whole: its two halves are escaped as one.
            if (n < value.size() && value[n - 1].isHighSurrogate() && value[n].isLowSurrogate())
                --n;
            appendEscaped(out, value.first(n));
            value = value.sliced(n);
            if (out.size() >= (1 << 20)) {
                write(out);
                out.clear();
            }
        }
    }
    out += '"';
}

// UTF-16 to UTF-8 and JSON escapes in one pass, straight into out. A lone surrogate, which UTF-8 cannot
// carry, is written as its escape ("\udce9", a host name's undecodable byte 0xE9), so names stay distinct.
void JsonLine::appendEscaped(std::string& out, QStringView value) {
    const qsizetype n = value.size();
    if (n == 0)
        return;
    // Room for the longest form of every unit ("\u00xx", or 3 bytes), added geometrically so that appends
    // stay amortised; the string is cut back to what was written.
    const size_t at = out.size();
    const size_t need = at + size_t(n) * 6;
    if (need > out.capacity())
        out.reserve(std::max(need, out.capacity() * 2));
    out.resize(need);
    char* p = out.data() + at;
    const char16_t* units = value.utf16();
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Printable ASCII other than '"' and '\\' is the common case, paths included: eight units at a time
        // are narrowed to bytes and stored whole (the room holds them), and as many count as come before the
        // first unit that needs more.
        while (n - i >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            const __m128i other = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F))),
                _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\\'))));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
            const unsigned mask = unsigned(_mm_movemask_epi8(other));
            if (mask == 0) {
                p += 8;
                i += 8;
                continue;
            }
            const int plain = __builtin_ctz(mask) / 2;
            p += plain;
            i += plain;
            break;
        }
        if (i == n)
            break;
#endif
        char32_t c = units[i];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            *p++ = char(c);
            continue;
        }
        if (c < 0x20 || c == '"' || c == '\\') {
            *p++ = '\\';
            switch (c) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hex[c >> 4];
                *p++ = hex[c & 15];
            }
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && value[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), value[++i].unicode());
        } else if (c >= 0xD800 && c < 0xE000) {
            *p++ = '\\';
            *p++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                *p++ = hex[(c >> shift) & 15];
            continue;
        }
        if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(p - out.data()));
}

void JsonLine::write(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void JsonLine::addKey(const char* key) {
    if (!body_.empty())
        body_ += ',';
    body_ += '"';
    body_ += key; // the program's own ASCII or UTF-8 names: nothing to escape
    body_ += "\":";
}

JsonLine& JsonLine::add(const char* key, const QString& value) {
    addKey(key);
    appendQuoted(body_, value);
    return *this;
}

JsonLine& JsonLine::add(const char* key, qint64 value) {
    addKey(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::add(const char* key, bool value) {
    addKey(key);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::add(const char* key, const std::optional<int>& value) {
    addKey(key);
    body_ += value ? std::to_string(*value) : std::string("null");
    return *this;
}

JsonLine& JsonLine::add(const char* key, const JsonLine& object) {
    addKey(key);
    body_ += object.text();
    return *this;
}

JsonLine& JsonLine::add(const char* key, const QStringList& values) {
    addKey(key);
    body_ += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            body_ += ',';
        appendQuoted(body_, values[i]);
    }
    body_ += ']';
    return *this;
}

JsonLine& JsonLine::addNull(const char* key) {
    addKey(key);
    body_ += "null";
    return *this;
}

void JsonLine::print() const {
    std::fputc('{', stdout);
    write(body_);
    std::fputs("}\n", stdout);
}
