/*
 * Formats a time, a count or a size given as text and prints the result as JSON. An unknown kind
 * gets the usage line; a bad number gets an error first, and both return 2.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/formats.h"

#include <cmath>

using namespace di3::core;

int runFormat(CliContext& c) {
    if (c.args.size() != 2)
        return c.usage();
    const QString& what = c.args[0];
    bool ok = false;
    QString text;
    if (what == u"time") {
        const double seconds = c.args[1].toDouble(&ok);
        ok = ok && std::isfinite(seconds); // "nan" and "inf" read as numbers but name no time
        text = ok ? formatuj_cas(seconds) : QString();
    } else if (what == u"count" || what == u"size") {
        // toLongLong gives 0 and clears ok for text that is no number or overflows, so the text
        // made from it below is never printed.
        const qint64 n = c.args[1].toLongLong(&ok);
        ok = ok && n >= 0;
        text = what == u"count" ? formatCount(n) : sizeText(n);
    } else {
        return c.usage();
    }
    if (!ok) {
        fail(u"not a number: " + c.args[1]);
        return c.usage();
    }
    JsonLine().add("text", text).print();
    return 0;
}
