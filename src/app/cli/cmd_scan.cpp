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
    QByteArray lines;
    for (const ScanItem& i : items)
        lines += JsonLine().add("key", i.key).add("text", i.text).add("icon", i.icon).text() + '\n';
    std::fwrite(lines.constData(), 1, size_t(lines.size()), stdout);
    JsonLine().add("count", out.count).print();
    return 0;
}
