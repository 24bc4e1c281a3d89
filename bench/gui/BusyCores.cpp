/*
 * Loads the machine while the object lives: when asked, it spawns one endless shell loop per
 * online core, and the destructor kills and then reaps each one.
 */
#include "BusyCores.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

BusyCores::BusyCores(bool busy)
{
    if (! busy)
        return;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char loop[] = "while :; do :; done";
    char* arguments[] = { shell, option, loop, nullptr };
    for (long i = 0; i < cores; ++i)
    {
        pid_t child = 0;
        // A failed spawn is skipped, so fewer loops may run.
        if (posix_spawn(&child, shell, nullptr, nullptr, arguments, environ) == 0)
            children.push_back(child);
    }
}

BusyCores::~BusyCores()
{
    for (pid_t child : children)
        kill(child, SIGKILL);
    for (pid_t child : children)
        waitpid(child, nullptr, 0);
}
