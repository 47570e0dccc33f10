/*
 * Lists a folder's playlists, their entries and its music as JSON lines, in the order
 * listFolderFiles hands over the nodes. Each node goes through writeNode into a buffer that is
 * written out when it fills, so output starts before the listing ends. If the listing comes with a
 * message, that is printed as a last line of its own.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/file_list.h"
#include "platform/winpath.h"

namespace {

const char* kindName(di3::core::FileListNode::Kind kind) {
    using Kind = di3::core::FileListNode::Kind;
    switch (kind) {
    case Kind::Playlist: return "playlist";
    case Kind::Entry: return "entry";
    case Kind::Music: return "music";
    }
    return "";
}

} // namespace

int runList(CliContext& c) {
    return c.withOnePath([&](const QString& folder) {
        // The list's folder is always a tree key, which ends with a backslash.
        const QString key = di3::winpath::withBackslash(folder);
        if (!di3::core::isListedFolder(*c.fs, key))
            return c.missing("folder", folder);
        // One lookup serves the whole listing, and writeNode uses it for each node that is not an
        // entry.
        const std::unique_ptr<di3::platform::PathLookup> lookup = c.fs->lookup();
        // The lines JsonLine would give, written a piece at a time as the nodes are resolved: the memory
        // follows the piece, not the list.
        std::string lines;
        // Twice the size at which writeNode empties it: a line that starts below 65536 bytes has
        // as much again to grow before the buffer must be reallocated.
        lines.reserve(1 << 17);
        const auto writeNode = [&](di3::core::FileListNode&& n) {
            lines += "{\"level\":";
            lines += std::to_string(n.level);
            lines += ",\"kind\":\"";
            lines += kindName(n.kind);
            lines += "\",\"key\":";
            JsonLine::appendQuoted(lines, n.key);
            lines += ",\"text\":";
            JsonLine::appendQuoted(lines, n.text);
            lines += ",\"icon\":";
            JsonLine::appendQuoted(lines, n.icon);
            lines += ",\"color\":";
            // A node without a colour of its own gets null, which a reader can tell from colour 0.
            lines += n.color ? std::to_string(*n.color) : std::string("null");
            lines += ",\"bold\":";
            lines += n.bold ? "true" : "false";
            lines += ",\"path\":";
            JsonLine::appendQuoted(lines, n.kind == di3::core::FileListNode::Kind::Entry
                                              ? n.path // resolved while listed
                                              : di3::core::cesta_polozky(*lookup, n.key, key));
            lines += "}\n";
            if (lines.size() >= (1 << 16)) {
                JsonLine::write(lines);
                lines.clear();
            }
        };
        const di3::core::FileListing listing = di3::core::listFolderFiles(*c.fs, key, c.settings.codePage, writeNode);
        // Writes what is left below the flush size, and must come before the message so that the
        // lines stay in order.
        JsonLine::write(lines);
        if (listing.message)
            JsonLine()
                .add("message", JsonLine()
                                    .add("title", listing.message->title)
                                    .add("text", listing.message->text)
                                    .add("buttons", listing.message->buttons))
                .print();
        return 0;
    });
}
