/* The listing floor of the whole-process playlist benchmarks: reads a playlist of Windows paths (one a
 * line, "D:\Folder\Name.mp3" or relative to the playlist's folder), maps the drive letters as DI3_DRIVES
 * ("C=/a;E=/b") says, lists each distinct folder once with getdents64, matches every folder and file name
 * in any letter case (ASCII, as the program's look-up folds it) and decides existence from the listings
 * alone: no stat() at all. Prints how many entries exist.
 *   bench_list_each PLAYLIST (a host path) */
#define _GNU_SOURCE
#include <ctype.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

/* One name in one listed folder: the key is (parent folder id, folded name). */
typedef struct {
    uint64_t hash;
    int parent; /* folder id; -1 marks a free slot */
    int child;  /* folder id once the entry was entered as a folder, else -1 */
    unsigned char type;
    char* folded;
    char* name; /* as the disk spells it */
} Entry;

typedef struct {
    char* path; /* host path */
    int listed;
} Folder;

static Entry* table;
static size_t tableSize = 1 << 16, tableUsed;
static Folder* folders;
static size_t folderCount, folderCap;

static uint64_t hashOf(int parent, const char* folded) {
    uint64_t h = 1469598103934665603ull ^ (uint64_t)parent;
    for (; *folded; ++folded)
        h = (h ^ (unsigned char)*folded) * 1099511628211ull;
    return h;
}

static void fold(char* s) {
    for (; *s; ++s)
        *s = (char)tolower((unsigned char)*s);
}

static Entry* slotFor(Entry* t, size_t size, uint64_t h, int parent, const char* folded) {
    for (size_t i = h & (size - 1);; i = (i + 1) & (size - 1))
        if (t[i].parent < 0 || (t[i].hash == h && t[i].parent == parent && strcmp(t[i].folded, folded) == 0))
            return &t[i];
}

static void grow(void) {
    size_t size = tableSize * 2;
    Entry* t = malloc(size * sizeof *t);
    for (size_t i = 0; i < size; ++i)
        t[i].parent = -1;
    for (size_t i = 0; i < tableSize; ++i)
        if (table[i].parent >= 0)
            *slotFor(t, size, table[i].hash, table[i].parent, table[i].folded) = table[i];
    free(table);
    table = t;
    tableSize = size;
}

static int addFolder(char* path) {
    if (folderCount == folderCap) {
        folderCap = folderCap ? folderCap * 2 : 1024;
        folders = realloc(folders, folderCap * sizeof *folders);
    }
    folders[folderCount].path = path;
    folders[folderCount].listed = 0;
    return (int)folderCount++;
}

struct linux_dirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

static void list(int id) {
    folders[id].listed = 1;
    int fd = open(folders[id].path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    static char buf[1 << 16];
    long n;
    while ((n = syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0) {
        for (long off = 0; off < n;) {
            struct linux_dirent64* d = (struct linux_dirent64*)(buf + off);
            off += d->d_reclen;
            if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0)
                continue;
            char* folded = strdup(d->d_name);
            fold(folded);
            if ((tableUsed + 1) * 2 > tableSize)
                grow();
            uint64_t h = hashOf(id, folded);
            Entry* e = slotFor(table, tableSize, h, id, folded);
            if (e->parent >= 0) { /* two spellings of one name: the first listed wins */
                free(folded);
                continue;
            }
            *e = (Entry){h, id, -1, d->d_type, folded, strdup(d->d_name)};
            ++tableUsed;
        }
    }
    close(fd);
}

/* The entry NAME (folded in place) of folder ID, listing the folder first if need be. */
static Entry* find(int id, char* name) {
    if (!folders[id].listed)
        list(id);
    fold(name);
    Entry* e = slotFor(table, tableSize, hashOf(id, name), id, name);
    return e->parent >= 0 ? e : NULL;
}

static int enter(Entry* e) {
    if (e->child < 0 && (e->type == DT_DIR || e->type == DT_UNKNOWN || e->type == DT_LNK)) {
        const char* p = folders[e->parent].path;
        char* path = malloc(strlen(p) + strlen(e->name) + 2);
        sprintf(path, "%s/%s", p, e->name);
        e->child = addFolder(path);
    }
    return e->child;
}

static int drives[26];

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: bench_list_each PLAYLIST\n");
        return 2;
    }
    table = malloc(tableSize * sizeof *table);
    for (size_t i = 0; i < tableSize; ++i)
        table[i].parent = -1;
    for (int i = 0; i < 26; ++i)
        drives[i] = -1;
    const char* driveTable = getenv("DI3_DRIVES");
    for (char* s = driveTable ? strdup(driveTable) : NULL; s && *s;) {
        char* end = strchr(s, ';');
        if (end)
            *end = 0;
        char* eq = strchr(s, '=');
        if (eq && isalpha((unsigned char)s[0]) && (eq == s + 1 || (eq == s + 2 && s[1] == ':')))
            drives[toupper((unsigned char)s[0]) - 'A'] = addFolder(strdup(eq + 1));
        s = end ? end + 1 : NULL;
    }
    /* The playlist's own folder, for relative entries. */
    char* home = strdup(argv[1]);
    char* slash = strrchr(home, '/');
    if (slash)
        *slash = 0;
    else
        strcpy(home, ".");
    int homeId = addFolder(home);

    FILE* f = fopen(argv[1], "r");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    static char line[1 << 16];
    long found = 0;
    while (fgets(line, sizeof line, f)) {
        line[strcspn(line, "\r\n")] = 0;
        if (!line[0] || line[0] == '#')
            continue;
        char* s = line;
        int id = homeId;
        if (isalpha((unsigned char)s[0]) && s[1] == ':') {
            id = drives[toupper((unsigned char)s[0]) - 'A'];
            s += 2;
        }
        Entry* e = NULL;
        for (char* part = strtok(s, "\\/"); id >= 0 && part; part = strtok(NULL, "\\/")) {
            if (e)
                id = enter(e);
            e = id >= 0 ? find(id, part) : NULL;
            if (!e)
                id = -1;
        }
        if (id >= 0 && e && (e->type == DT_REG || e->type == DT_UNKNOWN || e->type == DT_LNK))
            ++found;
    }
    fclose(f);
    printf("%ld\n", found);
    return 0;
}
