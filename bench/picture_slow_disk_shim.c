/* A slow disk for the picture-saving benchmark, loaded with LD_PRELOAD:
 * fdatasync and fsync of files in the folder MORFELLO_SLOW_FOLDER names take
 * MORFELLO_SLOW_SYNC_MS milliseconds longer (400 when unset), as on a slow
 * USB stick or a network folder, where a write ends in the page cache at once
 * and the flush waits for the device. Files elsewhere are not touched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int InSlowFolder(int fd)
{
    const char* folder = getenv("MORFELLO_SLOW_FOLDER");
    if (folder == NULL || *folder == '\0')
        return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0)
        return 0;
    path[length] = '\0';
    return strncmp(path, folder, strlen(folder)) == 0;
}

static void WaitForTheDisk(void)
{
    const char* text = getenv("MORFELLO_SLOW_SYNC_MS");
    const long ms = text ? atol(text) : 400;
    struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
        ;
}

int fdatasync(int fd)
{
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    if (InSlowFolder(fd))
        WaitForTheDisk();
    return real(fd);
}

int fsync(int fd)
{
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (InSlowFolder(fd))
        WaitForTheDisk();
    return real(fd);
}
