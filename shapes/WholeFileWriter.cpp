#include "shapes/WholeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// As JUCE's file streams create files: readable by all, writable by the owner.
constexpr mode_t kNewFileMode = 0644;
// Names already taken (left by a process that died mid-write) are skipped,
// a few times at most.
constexpr int kTemporaryNameTries = 8;

// Temporary names come from the process and a counter rather than from a
// random generator, which the audio thread (where the editor's file requests
// run) may not share.
std::atomic<unsigned> whole_file_temporaries { 0 };

juce::File temporary_beside(const juce::File& target)
{
    const unsigned count = whole_file_temporaries.fetch_add(1, std::memory_order_relaxed);
    // Hidden, and ending in neither ".txt" nor ".xml", so that no list of
    // presets or shapes ever shows one.
    return target.getSiblingFile("." + juce::String(::getpid()) + "-" + juce::String(count)
                                 + ".partial");
}

// Creates a temporary file beside `target` that did not exist before; -1
// when none can be created.
int create_temporary(const juce::File& target, juce::File& temporary)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt)
    {
        temporary = temporary_beside(target);
        const int fd = ::open(temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              kNewFileMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A write may take fewer bytes than asked (a full disk takes what fits
// before it refuses): the rest is written until every byte is taken or the
// system reports an error.
bool write_every_byte(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t taken = ::write(fd, data, size);
        if (taken < 0 && errno == EINTR)
            continue;
        if (taken <= 0)
            return false;
        data += taken;
        size -= static_cast<size_t>(taken);
    }
    return true;
}

bool holds_size(int fd, size_t size)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_size == static_cast<off_t>(size);
}

// Writes the bytes to the open temporary file and closes it; true when all
// of them are in it.
bool fill_and_close(int fd, const void* data, size_t size)
{
    const bool filled = write_every_byte(fd, static_cast<const char*>(data), size) && holds_size(fd, size);
    // Closing can report an error a write deferred.
    const bool closed = ::close(fd) == 0;
    return filled && closed;
}
}

bool WholeFileWriter::write(const juce::File& target, const void* data, size_t size)
{
    juce::File temporary;
    const int fd = create_temporary(target, temporary);
    if (fd < 0)
        return false;
    const juce::String temporary_path = temporary.getFullPathName();
    if (fill_and_close(fd, data, size)
        && std::rename(temporary_path.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
    ::unlink(temporary_path.toRawUTF8());
    return false;
}

bool WholeFileWriter::write(const juce::File& target, const juce::MemoryBlock& bytes)
{
    return write(target, bytes.getData(), bytes.getSize());
}

bool WholeFileWriter::write_text(const juce::File& target, const juce::String& text)
{
    return write(target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
