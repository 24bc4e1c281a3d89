#include "shapes/WholeFolderWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// As JUCE creates folders: the user's umask decides.
constexpr mode_t kNewFolderMode = 0777;
// Names already taken are skipped, a few times at most.
constexpr int kStagingNameTries = 8;
constexpr const char* kStagingEnd = ".staging";

// Two instances in one process may stage at once: the counter keeps their
// names apart, the process id those of other processes.
std::atomic<unsigned> staging_folders { 0 };

// Hidden and ending in ".staging": no folder the user or the plug-in makes
// is named so.
juce::String staging_start(const juce::File& target) { return "." + target.getFileName() + "-"; }

juce::File staging_beside(const juce::File& target)
{
    const unsigned count = staging_folders.fetch_add(1, std::memory_order_relaxed);
    return target.getSiblingFile(staging_start(target) + juce::String(::getpid()) + "-" + juce::String(count)
                                 + kStagingEnd);
}

// Makes a staging folder that did not exist before; false when none can be made.
bool make_staging(const juce::File& target, juce::File& staging)
{
    for (int attempt = 0; attempt < kStagingNameTries; ++attempt)
    {
        staging = staging_beside(target);
        if (::mkdir(staging.getFullPathName().toRawUTF8(), kNewFolderMode) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// An open descriptor of `folder` holding a lock of the kind `operation`
// names, or -1. Closing the descriptor drops the lock.
int lock_folder(const juce::File& folder, int operation)
{
    const int fd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (::flock(fd, operation) != 0)
        if (errno != EINTR)
        {
            ::close(fd);
            return -1;
        }
    return fd;
}

void unlock_folder(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Without the exclusive lock at once, some writer is staging: nothing is
// removed, as any of the folders may be its own.
void remove_abandoned_staging(const juce::File& target)
{
    const juce::File parent = target.getParentDirectory();
    const int fd = lock_folder(parent, LOCK_EX | LOCK_NB);
    if (fd < 0)
        return;
    for (const juce::File& folder :
         parent.findChildFiles(juce::File::findDirectories, false, staging_start(target) + "*" + kStagingEnd))
        folder.deleteRecursively();
    unlock_folder(fd);
}
}

bool WholeFolderWriter::write(const juce::File& target, const Fill& fill)
{
    remove_abandoned_staging(target);
    // Staging goes on without the lock where the file system offers none:
    // there no writer can take the exclusive lock to remove the folder.
    const int lock = lock_folder(target.getParentDirectory(), LOCK_SH);
    juce::File staging;
    const bool made = make_staging(target, staging);
    const bool placed = made && fill(staging)
                        && std::rename(staging.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8())
                               == 0;
    if (made && ! placed)
        staging.deleteRecursively();
    unlock_folder(lock);
    return placed;
}
