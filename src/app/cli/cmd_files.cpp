/*
 * Prints what is known of a file as one JSON line: its tag fields, or the texts of the information
 * window, and also the link from one path to another. runId3 and runInfo go through withOnePath,
 * which only finds the drive path, so each checks for itself that the file exists. runRelative
 * works on its two arguments as typed, without turning them into drive paths.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/file_info_texts.h"
#include "core/id3.h"
#include "core/relative_link.h"

using namespace di3::core;

int runId3(CliContext& c) {
    return c.withOnePath([&](const QString& path) {
        if (!c.fs->fileExists(path))
            return c.missing("file", path);
        // As the information window: without an ID3v1 tag, the same fields from the file's other tags.
        const Id3Tag t = shownTag(*c.fs, path, c.settings.codePage);
        JsonLine line;
        line.add("titul", t.titul)
            .add("autor", t.autor)
            .add("album", t.album)
            .add("rok", t.rok)
            .add("poznamka", t.poznamka);
        // The ID3v1 tag is read again on its own and compared: if the shown fields differ from it,
        // they came from the file's other tags, and the line says so.
        if (t != citaj_id3(*c.fs, path, c.settings.codePage))
            line.add("source", QStringLiteral("other"));
        line.print();
        return 0;
    });
}

int runInfo(CliContext& c) {
    return c.withOnePath([&](const QString& path) {
        if (!c.fs->fileExists(path))
            return c.missing("file", path);
        const FileInfoTexts i = fileInfoTexts(*c.fs, path, c.settings.codePage);
        JsonLine()
            .add("lblPath", i.lblPath)
            .add("lblvelkosť", i.lblvelkosť)
            .add("lbldatvyt", i.lbldatvyt)
            .add("lbldatzmena", i.lbldatzmena)
            .add("lbldatotvor", i.lbldatotvor)
            .add("lblznak", i.lblznak)
            .add("lblautor", i.tag.autor)
            .add("lblalbum", i.tag.album)
            .add("lbltitul", i.tag.titul)
            .add("lblrok", i.tag.rok)
            .add("lblpoznamka", i.tag.poznamka)
            .print();
        return 0;
    });
}

int runRelative(CliContext& c) {
    // An empty text names no file and no folder.
    if (c.args.size() != 2 || c.args[0].isEmpty() || c.args[1].isEmpty())
        return c.usage();
    JsonLine().add("link", relativeLink(c.args[0], c.args[1])).print();
    return 0;
}
