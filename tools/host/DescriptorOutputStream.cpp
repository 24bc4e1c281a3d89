/*
 * Writes straight to a file descriptor, looping until every byte is taken, and counts the position
 * itself since there is no buffer to ask. Each failure goes through failed(), which keeps only the
 * first errno in the int the owner shares.
 */
#include "DescriptorOutputStream.h"

#include <cerrno>
#include <unistd.h>

DescriptorOutputStream::DescriptorOutputStream(int descriptor_, int& first_error_)
    : descriptor(descriptor_), first_error(first_error_)
{
}

bool DescriptorOutputStream::setPosition(juce::int64 new_position)
{
    if (::lseek(descriptor, (off_t) new_position, SEEK_SET) < 0)
        return failed();
    position = new_position;
    return true;
}

bool DescriptorOutputStream::write(const void* data, size_t bytes)
{
    const char* next = static_cast<const char*>(data);
    while (bytes > 0)
    {
        const ssize_t written = ::write(descriptor, next, bytes);
        // An interrupted call wrote nothing, so it is simply repeated.
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;   // a device that takes nothing more
        if (written <= 0)
            return failed();
        next += written;
        // A partial write resumes after the bytes taken: 100 of 4096 leaves 3996 for the next
        // pass.
        bytes -= (size_t) written;
        position += written;
    }
    return true;
}

bool DescriptorOutputStream::failed()
{
    // Later errors never overwrite the first one.
    if (first_error == 0)
        first_error = errno;
    return false;
}
