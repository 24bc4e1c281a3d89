/*
 * Keeps each object's outbox of heap-allocated COMMAND_POST records. ___POST adds a record or,
 * with merge, overwrites a pending match; ___POST_g adds a bare one. fill_all_posts hands
 * exchanged records to the caller and releases the rest, and whatever is still queued at
 * destruction is released here.
 */
#include "engine/POST_COMMAND.h"

POST_COMMAND::POST_COMMAND() : outbox(new std::vector<COMMAND_POST*>()) {}

// Records nobody collected (no editor was open) are released with their owner.
POST_COMMAND::~POST_COMMAND()
{
    for (COMMAND_POST* record : *outbox)
        COMMAND_POST_release(record);
    delete outbox;
}

void POST_COMMAND::___POST(int command, bool merge, int rk, int lv, int fx, int sg,
                           float value_a, float value_b, float value_c,
                           int int_a, int int_b, int int_c, void* data, char* text)
{
    if (merge)
    {
        for (COMMAND_POST* record : *outbox)
        {
            // Null entries and records that are no longer pending are never merged into.
            if (record == nullptr || ! record->pending || record->command != command
                || record->rk != rk || record->lv != lv || record->fx != fx || record->sg != sg)
                continue;
            record->value_a = value_a;
            record->value_b = value_b;
            record->value_c = value_c;
            record->int_a = int_a;
            record->int_b = int_b;
            record->int_c = int_c;
            // The merged record frees its old text and takes ownership of the new one.
            delete[] record->text;
            record->text = text;
            // Only the first match found is updated.
            return;
        }
    }

    auto* record = new COMMAND_POST();
    record->command = command;
    record->rk = rk;
    record->lv = lv;
    record->fx = fx;
    record->sg = sg;
    record->value_a = value_a;
    record->value_b = value_b;
    record->value_c = value_c;
    record->int_a = int_a;
    record->int_b = int_b;
    record->int_c = int_c;
    record->data = data;
    record->text = text;
    outbox->push_back(record);
}

void POST_COMMAND::___POST_g(int command)
{
    // Every field but the number keeps COMMAND_POST's default.
    auto* record = new COMMAND_POST();
    record->command = command;
    outbox->push_back(record);
}

void POST_COMMAND::fill_all_posts(std::vector<COMMAND_POST*>* destination)
{
    for (COMMAND_POST* record : *outbox)
    {
        if (record == nullptr)
            continue;
        if (COMMAND_POST_is_exchanged(record->command))
            destination->push_back(record);
        else
            COMMAND_POST_release(record);   // never delivered: do not leak it
    }
    // Clearing drops pointers that now belong to destination or were released, so the destructor
    // cannot release them a second time.
    outbox->clear();
}
