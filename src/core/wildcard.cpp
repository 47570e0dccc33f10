#include "core/wildcard.h"

namespace di3::core {

namespace {

// Matches one pattern token at p against c; sets next to the index after the token.
// A "[" without a closing "]" is an ordinary character.
bool tokenMatches(QStringView pattern, qsizetype p, QChar c, qsizetype& next) {
    if (pattern[p] == u'[') {
        const qsizetype close = pattern.indexOf(u']', p + 1);
        if (close > p) {
            qsizetype i = p + 1;
            bool negate = false;
            if (i < close && pattern[i] == u'!') {
                negate = true;
                ++i;
            }
            bool inSet = false;
            while (i < close) {
                if (i + 2 < close && pattern[i + 1] == u'-') {
                    if (c >= pattern[i] && c <= pattern[i + 2])
                        inSet = true;
                    i += 3;
                } else {
                    if (c == pattern[i])
                        inSet = true;
                    ++i;
                }
            }
            next = close + 1;
            return inSet != negate;
        }
    }
    next = p + 1;
    return pattern[p] == c;
}

} // namespace

bool matches(QStringView text, QStringView pattern) {
    // A literal tail after the last "*" must end the text: checking it first settles most misses at once.
    // A "[" or "]" in the tail may belong to a set (one that may even hold that "*"): then no shortcut.
    qsizetype lastStar = -1;
    bool setInTail = false;
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        const QChar ch = pattern[i];
        if (ch == u'*') {
            lastStar = i;
            break;
        }
        setInTail = setInTail || ch == u'[' || ch == u']';
    }
    if (lastStar >= 0 && !setInTail) {
        if (!text.endsWith(pattern.mid(lastStar + 1)))
            return false;
        if (lastStar == 0)
            return true; // "*" followed by a literal: the ending decides
        // "*" + literal + "*": whether the text holds the literal anywhere ("*:\*", an absolute path).
        const QStringView middle = pattern.sliced(1, lastStar - 1);
        if (pattern[0] == u'*' && lastStar == pattern.size() - 1 && !middle.contains(u'*') &&
            !middle.contains(u'[') && !middle.contains(u']'))
            return text.contains(middle);
    }
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1; // pattern index after the last "*" seen
    qsizetype starText = 0;     // text index that "*" has swallowed up to
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = ++p;
            starText = t;
            continue;
        }
        qsizetype next = 0;
        if (p < pattern.size() && tokenMatches(pattern, p, text[t], next)) {
            ++t;
            p = next;
            continue;
        }
        if (starPattern < 0)
            return false;
        p = starPattern; // let the last "*" swallow one more character and retry
        t = ++starText;
        if (p < pattern.size() && pattern[p] != u'[' && pattern[p] != u'*') {
            // Skip straight to the next place where the literal after the "*" can start.
            t = starText = text.indexOf(pattern[p], t);
            if (t < 0)
                return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace di3::core
