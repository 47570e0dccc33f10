/*
 * Holds the list of commands of di3-cli as constant data and hands it out through commands(). The
 * program's main walks that list twice over: to print the help, where each entry's usage and help
 * texts are shown, and to find the command named by the first argument, whose run routine it then
 * calls with the remaining arguments. The routines themselves are declared in commands.h, and
 * their int result becomes the exit status once the output is flushed. Nothing here runs a command
 * or checks arguments, so the texts and the routines have to be kept in step by hand.
 */
#include "app/cli/commands.h"

#include <array>

namespace {

// The size is deduced from the entries, so a new command needs one more Command here and its
// declaration in commands.h. Members go by position: name, usage, help, run. An entry that ends
// before run still compiles with a null pointer, which main would call. Names are compared
// exactly, letter case included, and the first match wins, so a repeated name would leave the
// later entry unreachable. They stay ASCII because main compares them as Latin-1. Example: for
// "scan" main passes over "list" and "playlist" and stops at the third entry, then calls runScan.
const std::array table{
    Command{"list", "list FOLDER",
            "The explorer's file list of FOLDER (a drive path; its final backslash may be left out): one\n"
            "object per node in the order the list adds them, with level (0, or 1 for a playlist's entry),\n"
            "kind (\"playlist\", \"entry\", \"music\"), key, text, icon, color (skin palette number, null for\n"
            "the list's default), bold and path (the node's file, \"\" when it does not exist). An error the\n"
            "explorer would show comes as {\"message\": {\"title\", \"text\", \"buttons\"}} where it would appear.\n"
            "A FOLDER that does not exist is an error.",
            runList},
    Command{"playlist", "playlist FILE --reader explorer|editor|import",
            "The entries of playlist FILE as one reader sees them: n, text (the entry text after that reader's\n"
            "rewriting), name (display name), key (the node or item key that reader's window gives it; for the\n"
            "import the key as if the list were empty) and path (the resolved file, \"\" for an invalid link).",
            runPlaylist},
    Command{"scan", "scan FOLDER [--descending]",
            "Searches FOLDER and everything below it for music files and playlists as the search window does:\n"
            "one object per result in the list's sorted order (by name, ascending unless --descending) with\n"
            "key (full path), text (file name) and icon; then {\"count\": ...}, the window's counts text.\n"
            "A FOLDER that does not exist is an error.",
            runScan},
    Command{"id3", "id3 FILE",
            "The ID3v1 tag of FILE: titul, autor, album, rok, poznamka at full width, NUL characters kept\n"
            "(written as \\u0000). A file without an ID3v1 tag gives, as the information window shows them,\n"
            "the title, artist, album, year and comment of its other tags (ID3v2, APE, Vorbis comments, MP4,\n"
            "ASF, WAV INFO) as they are, and \"source\": \"other\"; all NUL when it has no tag at all.\n"
            "A FILE that does not exist is an error.",
            runId3},
    Command{"info", "info FILE",
            "What the file information window shows for FILE: lblPath, lblvelkosť, lbldatvyt, lbldatzmena,\n"
            "lbldatotvor, lblznak and the tag fields lblautor, lblalbum, lbltitul, lblrok, lblpoznamka.\n"
            "A FILE that does not exist is an error.",
            runInfo},
    Command{"save", "save SOURCE TARGET [--relative] [--duplicates]",
            "Reads SOURCE with the playlist editor's reader and saves it as TARGET as the editor's save does:\n"
            "valid entries only, links relative to TARGET's folder with --relative, the PLS form when TARGET\n"
            "ends in \".pls\" (lower case), else one path per line. With --duplicates the entries that name a\n"
            "file an earlier entry names (the same resolved path, letter case counting) are left out first, as\n"
            "the editor's duplicate removal does. An existing TARGET is replaced only when the new file has been\n"
            "written. Prints {\"written\": N}, with --duplicates {\"written\": N, \"duplicates\": D}.\n"
            "Past 32,767 entries the playlist is saved whole, where the editor loads only the first 32,767 and\n"
            "will not save the others; list, playlist and relink have no such limit either.",
            runSave},
    Command{"convert",
            "convert SOURCE TARGET [--relative] [--separator / | \\]\n"
            "     or convert --folder FOLDER --to m3u8|xspf|m3u|pls OUTFOLDER [--relative] [--separator / | \\]",
            "Converts playlist SOURCE, read as the explorer unfolds it (m3u, pls, asx, txt, m3u8, xspf), to the\n"
            "format of TARGET's extension: \".m3u8\" (UTF-8, #EXTM3U, an #EXTINF line with \"Artist - Title\" for\n"
            "files with an ID3v1 tag) and \".xspf\" (XML, file:// URIs, title and creator from the tag) with host\n"
            "paths as links, for players on other systems; \".pls\" in the PLS form, any other as one drive path\n"
            "per line. Entries whose file does not exist are left out. With --relative the links are relative to\n"
            "TARGET's folder (a file on another drive keeps its full path). --separator chooses the separator of\n"
            "the links: by default \\ for m3u, pls and txt and / for m3u8; xspf takes only /. In m3u8, and in\n"
            "relative m3u and pls with /, a link a player could misread (a leading # or space, a trailing space,\n"
            "#, % or bytes that are not UTF-8) is written as its file:// URI. TARGET is replaced\n"
            "only by a complete new file. Prints {\"source\", \"target\", \"written\": N, \"notFound\": M}.\n"
            "With --folder every playlist below FOLDER (m3u, pls, asx, m3u8, xspf, any letter case) is converted\n"
            "to the format --to names, into the same place below OUTFOLDER (created when missing; left out of\n"
            "the walk when it lies inside FOLDER): one line per playlist as above, or {\"source\", \"target\",\n"
            "\"error\"} for one that cannot be read, is not a well-formed XSPF file or cannot be written, which is\n"
            "skipped; then {\"playlists\", \"converted\", \"skipped\", \"written\", \"notFound\"}. The exit status\n"
            "is 1 when a playlist was skipped.",
            runConvert},
    Command{"relink", "relink PLAYLIST --in FOLDER [--write TARGET [--relative]]",
            "Finds the moved files of PLAYLIST's missing entries below FOLDER, as the editor's \"find moved\n"
            "files\" does, in one walk: a music file of the same name, letter case ignored (of several, the one\n"
            "whose folders match the entry's old folders over the most trailing names), else the same name with\n"
            "another music extension in use (mp3, wav, wma, or those of [media] types=); a tie is settled by the\n"
            "folder where another entry of the same old folder was found, and otherwise reported, never chosen. A\n"
            "candidate is a file whose name the program's readers take as an entry (a lower-case music\n"
            "extension); a file found only under a name they drop (\"THREE.MP3\") is reported as \"dropped\",\n"
            "never written. One object per missing entry: n, entry (its text), found (the new path, or null), how\n"
            "(\"name\", \"extension\", \"folder\", \"ambiguous\", \"dropped\" or \"none\") and candidates (for a\n"
            "tie the tied files, else the files weighed, the found one first); then {\"entries\", \"red\",\n"
            "\"name\", \"extension\", \"folder\", \"ambiguous\", \"dropped\", \"none\", \"files\"} with the\n"
            "counts and the files walked. With --write the playlist with the new links is saved as TARGET as the\n"
            "editor's save does (valid entries only, links relative to TARGET's folder with --relative; an\n"
            "existing TARGET is replaced only when the new file is written) and the last object adds \"written\".\n"
            "Linked folders are not entered. A FOLDER that does not exist or cannot be read is an error and\n"
            "nothing is written.",
            runRelink},
    Command{"relative", "relative PATH BASE",
            "{\"link\": ...}: the text a playlist in folder BASE records for the file PATH.", runRelative},
    Command{"format", "format time SECONDS | format count N | format size BYTES",
            "{\"text\": ...}: a playing time (\"1 h 2:05 min\"), a count in the \"### ### ###\" picture, or a\n"
            "file size as the information window shows it.",
            runFormat},
};

} // namespace

// The span refers to the table without copying or owning it. The table has static storage
// duration, and its entries hold pointers to string literals and functions, so the span,
// references to its elements and the text pointers stay valid until the program ends; main relies
// on this when it passes an entry's usage on to the CliContext. The order of the span is the order
// of the table, which is also the order in which the general help prints the commands. Returning a
// span keeps the number of commands out of the header, so a further entry changes no caller.
std::span<const Command> commands() {
    // Layout rules for the texts returned here: printCommandHelp puts four spaces before every
    // line of help, so the help lines carry no indentation and no final line feed of their own.
    // Usage is printed as it stands after "  di3-cli ", which is why the second line of convert's
    // usage brings its own leading spaces. Both go through %s, so a single % in them, as in
    // convert's help, needs no doubling.
    return table;
}
