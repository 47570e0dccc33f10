#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/folder_scan.h"

using namespace di3::core;

int runScan(CliContext& c) {
    const bool descending = c.takeFlag("--descending");
    if (c.args.size() != 1)
        return usage("scan FOLDER [--descending]");
    const std::optional<QString> folder = c.drivePath(c.args[0]);
    if (!folder)
        return 1;
    if (!c.fs->folderExists(*folder))
        return fail(u"no folder " + *folder);
    ScanControl control;
    const ScanOutcome out = scanFolder(*c.fs, *folder, control);
    QList<ScanItem> items;
    items.reserve(out.matches.size());
    for (const QString& path : out.matches)
        items.append(scanItem(path));
    sortResults(items, descending);
    std::string lines;
    lines.reserve(size_t(items.size()) * 128);
    // One buffer for all results: the same lines JsonLine makes, without an object per result.
    for (const ScanItem& i : items) {
        lines += "{\"key\":";
        JsonLine::appendQuoted(lines, i.key);
        lines += ",\"text\":";
        JsonLine::appendQuoted(lines, i.text);
        lines += ",\"icon\":";
        JsonLine::appendQuoted(lines, i.icon);
        lines += "}\n";
    }
    JsonLine::write(lines);
    JsonLine().add("count", out.count).print();
    return 0;
}
