#pragma once

#include <sys/types.h>

#include <vector>

// One busy process per core at ordinary priority for its lifetime, as other
// tracks and programs keep a user's machine busy. Each is a shell loop
// started without copying this process (posix_spawn), so that none of this
// process's pages is shared copy-on-write with it.
class BusyCores
{
public:
    // No processes when `busy` is false.
    explicit BusyCores(bool busy);
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

    int count() const { return (int) children.size(); }

private:
    std::vector<pid_t> children;
};
