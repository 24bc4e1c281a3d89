#pragma once

#include "engine/COMMAND_POST.h"

#include <vector>

// Mixin that gives an object its outbox of command records. The outbox is
// written only by the owner's thread and emptied by the exchange while no
// block runs, so it needs no lock.
class POST_COMMAND
{
public:
    POST_COMMAND();
    virtual ~POST_COMMAND();

    POST_COMMAND(const POST_COMMAND&) = delete;
    POST_COMMAND& operator=(const POST_COMMAND&) = delete;

    // Queues a record that owns `data` and `text` from now on. With `merge`,
    // the oldest still-pending record of the same number and keys is updated
    // in place instead, so a stream of state updates keeps one waiting record.
    void ___POST(int command, bool merge, int rk, int lv, int fx, int sg,
                 float value_a, float value_b, float value_c,
                 int int_a, int int_b, int int_c, void* data, char* text);

    // Queues a record that carries only its number.
    void ___POST_g(int command);

    // Moves the exchanged records (502..1042) to `destination` in order and
    // empties the outbox; ownership moves with them.
    void fill_all_posts(std::vector<COMMAND_POST*>* destination);

    std::vector<COMMAND_POST*>* outbox;
};
