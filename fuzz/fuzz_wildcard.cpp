// The pattern match against a plain dynamic-programming reference: first byte splits pattern and text.
#include "core/wildcard.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// One set "[...]" starting at p, or -1 when p does not start one; sets next and whether c is in it.
qsizetype setAt(QStringView pat, qsizetype p, QChar c, bool& in) {
    if (pat[p] != u'[')
        return -1;
    const qsizetype close = pat.indexOf(u']', p + 1);
    if (close < 0)
        return -1;
    qsizetype i = p + 1;
    bool negate = false;
    if (i < close && pat[i] == u'!') {
        negate = true;
        ++i;
    }
    bool hit = false;
    for (; i < close; ++i) {
        if (i + 2 < close && pat[i + 1] == u'-') {
            hit = hit || (c >= pat[i] && c <= pat[i + 2]);
            i += 2;
        } else {
            hit = hit || c == pat[i];
        }
    }
    in = hit != negate;
    return close + 1;
}

bool reference(QStringView text, QStringView pat) {
    // can[p][t]: pattern from p matches text from t.
    const qsizetype n = text.size(), m = pat.size();
    std::vector<std::vector<char>> can(size_t(m + 1), std::vector<char>(size_t(n + 1), 0));
    can[size_t(m)][size_t(n)] = 1;
    for (qsizetype p = m - 1; p >= 0; --p) {
        for (qsizetype t = n; t >= 0; --t) {
            bool ok = false;
            if (pat[p] == u'*') {
                ok = can[size_t(p + 1)][size_t(t)] || (t < n && can[size_t(p)][size_t(t + 1)]);
            } else if (t < n) {
                bool in = false;
                const qsizetype next = setAt(pat, p, text[t], in);
                if (next >= 0)
                    ok = in && can[size_t(next)][size_t(t + 1)];
                else
                    ok = pat[p] == text[t] && can[size_t(p + 1)][size_t(t + 1)];
            }
            can[size_t(p)][size_t(t)] = ok;
        }
    }
    return can[0][0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 400)
        return 0;
    const QString all = QString::fromLatin1(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const qsizetype split = qsizetype(data[0]) % (all.size() + 1);
    const QString pattern = all.left(split);
    const QString text = all.mid(split);
    if (di3::core::matches(text, pattern) != reference(text, pattern))
        std::abort();
    return 0;
}
