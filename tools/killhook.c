/* Interposed before the game's writes (LD_PRELOAD) for the kill storm: counts the writes to files
 * under $TUNAS_KILL_DIR and kills the process with SIGKILL just before write number
 * $TUNAS_KILL_AT_WRITE, as a power cut or a task killer would at that moment. Linux only; a test
 * tool, never part of the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long seen = 0;

static int InDataFolder(int fd) {
  const char* dir = getenv("TUNAS_KILL_DIR");
  if (!dir) return 0;
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = 0;
  return strncmp(path, dir, strlen(dir)) == 0;
}

static void BeforeWrite(int fd) {
  const char* at = getenv("TUNAS_KILL_AT_WRITE");
  if (!at || !InDataFolder(fd)) return;
  if (++seen == atol(at)) raise(SIGKILL);
}

ssize_t write(int fd, const void* buf, size_t n) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  BeforeWrite(fd);
  return real(fd, buf, n);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
  BeforeWrite(fd);
  return real(fd, buf, n, at);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  BeforeWrite(fd);
  return real(fd, buf, n, at);
}
