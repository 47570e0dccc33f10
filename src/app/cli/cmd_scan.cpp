#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/folder_scan.h"
#include "core/media.h"
#include "platform/hostpaths.h"

#include <string>

using namespace di3::core;

int runScan(CliContext& c) {
    const bool descending = c.takeFlag("--descending");
    return c.withOnePath([&](const QString& folder) {
        if (!c.fs->folderExists(folder))
            return c.missing("folder", folder);
        ScanControl control;
        const ScanOutcome out = scanFolder(*c.fs, folder, control);
        // The lines a ScanItem per result would give, without building the items, written a buffer at a time.
        // The order puts the results of a name together, so a name's text, its text and icon quoted, are made
        // once per run of it, and only the last name's are held: the memory does not grow with the names.
        struct Name {
            qsizetype index = -1;
            QString text;
            std::string tail; // ,"text":...,"icon":...}
        } n;
        std::string lines;
        lines.reserve(1 << 17);
        for (const qsizetype i : resultOrder(out.matches, descending)) {
            if (const qsizetype name = out.matches.nameOf(i); name != n.index) {
                n.index = name;
                n.text = di3::platform::hostText(out.matches.fileNameBytes(i));
                n.tail = ",\"text\":";
                JsonLine::appendQuoted(n.tail, di3::platform::displayText(n.text));
                n.tail += ",\"icon\":";
                JsonLine::appendQuoted(n.tail, iconFor(n.text));
                n.tail += "}\n";
            }
            lines.append("{\"key\":");
            JsonLine::appendQuoted(lines, out.matches.folder(i), n.text);
            lines.append(n.tail);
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
