/* Preloaded by bench/idle --malloc: lets the bench read glibc malloc's own
   account (malloc_info) of the running program beside its resident set.

   The bench names the program (ORVANE_MALLOC_INFO_EXE), a FIFO it writes a
   byte to for each sample (ORVANE_MALLOC_INFO_FIFO) and a file the accounts
   are appended to (ORVANE_MALLOC_INFO_OUT). LD_PRELOAD reaches every process
   scripts/run starts; in any other than the named program this does nothing.

   A thread of its own answers, blocked on the FIFO between samples: no signal
   is used, so no call of the program is cut short by one, and malloc_info
   (which takes every arena's lock) never runs inside a handler that may have
   interrupted malloc. The thread never calls malloc itself (the stream has a
   static buffer, and malloc_info and fprintf use the stack), so it gets no
   arena of its own and the account shows the program's arenas only. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static FILE *out;
static char out_buffer[1 << 18];
static const char *fifo;

static void *answer(void *unused)
{
    (void)unused;
    /* Opened for reading and writing, the FIFO never reaches end of file: the
       thread waits here for the bench's next byte however often the bench
       opens and closes its end. */
    int fd = open(fifo, O_RDWR | O_CLOEXEC);
    char request;
    while (fd >= 0 && read(fd, &request, 1) == 1) {
        malloc_info(0, out);
        fflush(out);
    }
    return NULL;
}

static int is_named_program(const char *exe)
{
    struct stat mine, named;
    return stat("/proc/self/exe", &mine) == 0 && stat(exe, &named) == 0
           && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

__attribute__((constructor)) static void start(void)
{
    const char *exe = getenv("ORVANE_MALLOC_INFO_EXE");
    const char *path = getenv("ORVANE_MALLOC_INFO_OUT");
    fifo = getenv("ORVANE_MALLOC_INFO_FIFO");
    if (!exe || !path || !fifo || !is_named_program(exe))
        return;
    out = fopen(path, "ae");
    if (!out)
        return;
    setvbuf(out, out_buffer, _IOFBF, sizeof out_buffer);
    pthread_t thread;
    if (pthread_create(&thread, NULL, answer, NULL) == 0) {
        pthread_setname_np(thread, "malloc_info");
        pthread_detach(thread);
    }
}
