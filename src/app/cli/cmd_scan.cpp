#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/folder_scan.h"
#include "core/media.h"
#include "platform/hostpaths.h"

#include <QHash>

using namespace di3::core;

namespace {

// The few icon keys, quoted once.
const std::string& quotedIcon(const QString& icon) {
    static QHash<QString, std::string> cache;
    auto it = cache.find(icon);
    if (it == cache.end()) {
        std::string q;
        JsonLine::appendQuoted(q, icon);
        it = cache.insert(icon, q);
    }
    return *it;
}

} // namespace

int runScan(CliContext& c) {
    const bool descending = c.takeFlag("--descending");
    return c.withOnePath([&](const QString& folder) {
        if (!c.fs->folderExists(folder))
            return c.missing("folder", folder);
        ScanControl control;
        const ScanOutcome out = scanFolder(*c.fs, folder, control);
        // The lines a ScanItem per result would give, without building the items, written a buffer at a time.
        std::string lines;
        lines.reserve(1 << 17);
        for (const qsizetype i : resultOrder(out.matches, descending)) {
            const QString name = out.matches.fileName(i);
            lines.append("{\"key\":");
            JsonLine::appendQuoted(lines, out.matches.folder(i), name);
            lines.append(",\"text\":");
            JsonLine::appendQuoted(lines, di3::platform::displayText(name));
            lines.append(",\"icon\":");
            lines.append(quotedIcon(iconFor(name)));
            lines.append("}\n");
            if (lines.size() >= (1 << 16)) {
                JsonLine::write(lines);
                lines.clear();
            }
        }
        JsonLine::write(lines);
        JsonLine().add("count", out.count).print();
        if (control.tooLong > 0)
            fail(QString::number(control.tooLong) + u" folder(s) not scanned: the path is over the system's limit");
        return 0;
    });
}
