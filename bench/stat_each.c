/* The floor of the whole-process playlist benchmarks: one stat() of each path in a file of host paths
 * (one a line), as a program that reads a playlist and checks its entries could do at best. Prints how
 * many of them exist.
 *   bench_stat_each PATHS-FILE */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: bench_stat_each PATHS-FILE\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "r");
    if (!f) {
        perror(argv[1]);
        return 1;
    }
    static char line[1 << 16];
    long found = 0;
    struct stat st;
    while (fgets(line, sizeof line, f)) {
        line[strcspn(line, "\n")] = 0;
        if (stat(line, &st) == 0)
            ++found;
    }
    fclose(f);
    printf("%ld\n", found);
    return 0;
}
