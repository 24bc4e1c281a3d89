/*
 * Runs the host tool in a forked child whose stdout and stderr share one pipe, reads that pipe to
 * end-of-file, then reaps the child into a ToolRun. The optional prepare callback runs in the
 * child after the redirection and before execv.
 */
#include "ToolRun.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// A tool that itself exits with this status is reported as not started too.
constexpr int kNotPrepared = 125;
}

ToolRun run_tool(const juce::StringArray& args, const std::function<bool()>& prepare)
{
    // Made before the fork: the child of a threaded process only calls.
    std::vector<std::string> words { ONDRIX_HOST_TOOL };
    for (const juce::String& arg : args)
        words.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ToolRun run;
    int output[2];
    // On failure, the default run has started false and exit_status -1.
    if (::pipe(output) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        if (prepare && ! prepare())
            ::_exit(kNotPrepared);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    juce::MemoryOutputStream printed;
    char buffer[4096];
    for (;;)
    {
        // End-of-file comes only once every write end is closed: the parent's end is closed above,
        // so it arrives when the child exits. EINTR is retried.
        const ssize_t got = ::read(output[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        printed.write(buffer, (size_t) got);
    }
    ::close(output[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return run;
    run.printed = printed.toString();
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.started = run.exit_status != kNotPrepared;
    return run;
}

std::function<bool()> file_size_limit(rlim_t bytes)
{
    return [bytes] {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // tool. The ignored disposition survives execv.
        std::signal(SIGXFSZ, SIG_IGN);
        // Setting the hard limit as well keeps the tool from raising it again.
        const rlimit limit { bytes, bytes };
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
}
