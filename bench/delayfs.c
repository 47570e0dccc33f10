/* A read-only pass-through file system that answers every lookup, getattr and readdir of the folder it
 * mirrors one fixed delay later, as a share over a network does: the benchmarks' stand-in for a NAS.
 * Requests are served by several threads, so requests made at once wait their delays at once. The kernel
 * caches no entry or attribute, so that every access pays its round trip.
 *   bench_delayfs [-d MICROSECONDS] SOURCE MOUNTPOINT [FUSE OPTIONS]   (default 1000; unmount with
 *   fusermount3 -u MOUNTPOINT) */
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static const char* source;
static long delayUs = 1000;

static void roundTrip(void) {
    struct timespec t = {delayUs / 1000000, (delayUs % 1000000) * 1000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static int full(const char* path, char* out) {
    return snprintf(out, PATH_MAX, "%s%s", source, path) >= PATH_MAX ? -ENAMETOOLONG : 0;
}

static void* init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->use_ino = 1;
    return NULL;
}

static int getAttr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    char p[PATH_MAX];
    if (full(path, p) != 0)
        return -ENAMETOOLONG;
    roundTrip();
    return lstat(p, st) == 0 ? 0 : -errno;
}

static int readLink(const char* path, char* buf, size_t size) {
    char p[PATH_MAX];
    if (full(path, p) != 0)
        return -ENAMETOOLONG;
    const ssize_t n = readlink(p, buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = 0;
    return 0;
}

static int readDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* fi,
                   enum fuse_readdir_flags flags) {
    (void)offset;
    (void)fi;
    (void)flags;
    char p[PATH_MAX];
    if (full(path, p) != 0)
        return -ENAMETOOLONG;
    roundTrip();
    DIR* d = opendir(p);
    if (!d)
        return -errno;
    struct dirent* e;
    while ((e = readdir(d)) != NULL) {
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = e->d_ino;
        st.st_mode = (mode_t)(DTTOIF(e->d_type));
        if (fill(buf, e->d_name, &st, 0, 0))
            break;
    }
    closedir(d);
    return 0;
}

static int openFile(const char* path, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    if (full(path, p) != 0)
        return -ENAMETOOLONG;
    if ((fi->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    const int fd = open(p, fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int readFile(const char* path, char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    (void)path;
    const ssize_t n = pread((int)fi->fh, buf, size, offset);
    return n < 0 ? -errno : (int)n;
}

static int release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}

static const struct fuse_operations operations = {
    .getattr = getAttr,
    .readlink = readLink,
    .open = openFile,
    .read = readFile,
    .release = release,
    .readdir = readDir,
    .init = init,
};

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "-d") == 0) {
        delayUs = atol(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        fprintf(stderr, "usage: bench_delayfs [-d MICROSECONDS] SOURCE MOUNTPOINT [FUSE OPTIONS]\n");
        return 2;
    }
    static char real[PATH_MAX];
    if (!realpath(argv[first], real)) {
        perror(argv[first]);
        return 1;
    }
    source = real;
    /* FUSE sees the program's name, the mount point and the options. */
    argv[first] = argv[0];
    return fuse_main(argc - first, argv + first, &operations, NULL);
}
