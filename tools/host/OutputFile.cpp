#include "OutputFile.h"

#include "DescriptorOutputStream.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// More links than this in one path is a loop (the system's own limit).
constexpr int kMostLinks = 40;

// Where a symbolic link points, from the folder it is in; none when `file`
// is no link.
std::optional<juce::File> link_target(const juce::File& file)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(file.getFullPathName().toRawUTF8(), target, sizeof(target) - 1);
    if (length <= 0)
        return std::nullopt;
    target[length] = '\0';
    return file.getParentDirectory().getChildFile(juce::String::fromUTF8(target, (int) length));
}

// The file `given` names once written, its links followed: those of its
// folders, a dangling link's target, and the missing part of the path
// below the folders that are there. Two paths that will name one file come
// out the same, and a link to a file, there or not, stays a link.
juce::File resolved(const juce::File& given, int& links_left)
{
    if (char* real = ::realpath(given.getFullPathName().toRawUTF8(), nullptr))
    {
        const juce::File file(juce::String::fromUTF8(real));
        std::free(real);
        return file;
    }
    if (links_left > 0)
        if (const auto target = link_target(given))
            return resolved(*target, --links_left);
    const juce::File folder = given.getParentDirectory();
    if (folder == given)
        return given;
    return resolved(folder, links_left).getChildFile(given.getFileName());
}

juce::File resolved(const juce::String& path)
{
    int links_left = kMostLinks;
    return resolved(juce::File::getCurrentWorkingDirectory().getChildFile(path), links_left);
}

bool status_of(const juce::File& file, struct stat& status)
{
    return ::stat(file.getFullPathName().toRawUTF8(), &status) == 0;
}

// Why the tool does not write into an existing node of this type; empty for
// a regular file or a character device.
juce::String node_problem(mode_t mode)
{
    if (S_ISDIR(mode))
        return "the path is a folder";
    if (S_ISFIFO(mode))
        return "the path is a named pipe, which the tool does not write into";
    if (S_ISSOCK(mode))
        return "the path is a socket, which the tool does not write into";
    if (S_ISBLK(mode))
        return "the path is a block device, which the tool does not write into";
    if (! S_ISREG(mode) && ! S_ISCHR(mode))
        return "the path is no file the tool writes into";
    return {};
}

// The folder above `file` that is there already: where its missing folders
// are to be made.
juce::File nearest_existing_folder(const juce::File& file)
{
    juce::File folder = file.getParentDirectory();
    while (! folder.exists())
        folder = folder.getParentDirectory();
    return folder;
}

// Why a name of the path below `folder` is more than the file system takes;
// empty when none is.
juce::String name_length_problem(const juce::File& file, const juce::File& folder)
{
    const long most = ::pathconf(folder.getFullPathName().toRawUTF8(), _PC_NAME_MAX);
    if (most <= 0)
        return {};
    for (juce::File part = file; part != folder; part = part.getParentDirectory())
        if ((long) part.getFileName().getNumBytesAsUTF8() > most)
            return "the name " + part.getFileName().substring(0, 24) + "... is longer than the file system takes ("
                   + juce::String(most) + " bytes)";
    return {};
}

// Permission bits neither stop root nor tell of a file system that takes no
// files (read-only, /proc): a file made and removed again does.
bool can_write_in(const juce::File& folder)
{
    const juce::File probe = folder.getNonexistentChildFile(".ondrix-host-probe", ".tmp", false);
    if (probe.create().failed())
        return false;
    probe.deleteFile();
    return true;
}

// Makes what is written so far last through a crash of the system.
void sync_folder(const juce::File& folder)
{
    const int descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
}   // namespace

OutputFile::OutputFile(const juce::String& option_, const juce::String& path_)
    : option(option_), path(path_), file(resolved(path_))
{
    struct stat status;
    to_device = status_of(file, status) && S_ISCHR(status.st_mode);
}

OutputFile::~OutputFile()
{
    remove_staged_file();
}

juce::String OutputFile::failure_text(const juce::String& why) const
{
    return option + " " + path + ": " + why;
}

juce::String OutputFile::failure_text(const juce::String& what, int error) const
{
    return failure_text(what + ": " + juce::String(std::strerror(error)));
}

juce::String OutputFile::problem() const
{
    if (path.endsWithChar('/'))
        return failure_text("the path ends in /, so it names a folder");
    if (path.getNumBytesAsUTF8() >= PATH_MAX)
        return failure_text("the path is longer than the system takes (" + juce::String(PATH_MAX - 1) + " bytes)");
    struct stat status;
    if (status_of(file, status))
    {
        const juce::String problem = node_problem(status.st_mode);
        if (problem.isNotEmpty())
            return failure_text(problem);
        if (to_device)
            return {};
    }
    const juce::File folder = nearest_existing_folder(file);
    if (! folder.isDirectory())
        return failure_text("the folder cannot be made: " + folder.getFullPathName() + " is a file");
    const juce::String too_long = name_length_problem(file, folder);
    if (too_long.isNotEmpty())
        return failure_text(too_long);
    if (! can_write_in(folder))
        return failure_text("the folder " + folder.getFullPathName() + " cannot be written in");
    return {};
}

bool OutputFile::is_same_file_as(const OutputFile& other) const
{
    struct stat mine, theirs;
    if (status_of(file, mine) && status_of(other.file, theirs))
        return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
    return file == other.file;
}

// A hidden file beside the target, made anew: its name is short, so that it
// fits wherever the target's does.
juce::String OutputFile::make_staged_file(int& descriptor)
{
    const juce::File folder = file.getParentDirectory();
    const juce::Result made = folder.createDirectory();
    if (made.failed())
        return failure_text("the folder " + folder.getFullPathName() + " cannot be made: " + made.getErrorMessage());
    struct stat old;
    const bool replaces = status_of(file, old);
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        const juce::File candidate = folder.getChildFile(".ondrix-host-" + juce::String((int) ::getpid()) + "-"
                                                         + juce::String(attempt) + ".tmp");
        descriptor = ::open(candidate.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return failure_text("the file cannot be made beside it", errno);
        staged = candidate;
        // The replaced file's permissions stay.
        if (replaces)
            ::fchmod(descriptor, old.st_mode & 07777);
        return {};
    }
    return failure_text("the file cannot be made beside it: too many files of the tool's there");
}

juce::String OutputFile::stage(const Fill& fill)
{
    int descriptor = -1;
    if (to_device)
    {
        descriptor = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY);
        if (descriptor < 0)
            return failure_text("the device cannot be opened", errno);
    }
    else
    {
        const juce::String problem = make_staged_file(descriptor);
        if (problem.isNotEmpty())
            return problem;
    }
    int error = 0;
    const bool filled = fill(std::make_unique<DescriptorOutputStream>(descriptor, error));
    // A device need not take a sync; a file is whole only once synced.
    if (error == 0 && ! to_device && ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0 && ! to_device)
        error = errno;
    if (error == 0 && filled)
        return {};
    remove_staged_file();
    if (error == 0)
        return failure_text("the output could not be made");
    return failure_text("the file cannot be written", error);
}

juce::String OutputFile::put_in_place()
{
    if (staged == juce::File())
        return {};
    if (::rename(staged.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) != 0)
    {
        const juce::String problem = failure_text("the file cannot be put in place", errno);
        remove_staged_file();
        return problem;
    }
    staged = juce::File();
    sync_folder(file.getParentDirectory());
    return {};
}

juce::String OutputFile::write(const Fill& fill)
{
    const juce::String problem = stage(fill);
    return problem.isNotEmpty() ? problem : put_in_place();
}

void OutputFile::remove_staged_file()
{
    if (staged != juce::File())
        ::unlink(staged.getFullPathName().toRawUTF8());
    staged = juce::File();
}
