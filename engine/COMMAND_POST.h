#pragma once

#include "engine/RecordCommand.h"

#include <cstdint>

// One command record between engine and editor; its number (RecordCommand)
// says what it carries.
struct COMMAND_POST
{
    int32_t command = 0;
    bool pending = true;          // cleared by the receiving side once handled
    int32_t rk = -1, lv = -1, fx = -1, sg = -1;
    float value_a = 0.0f, value_b = 0.0f, value_c = 0.0f;
    int32_t int_a = 0, int_b = 0, int_c = 0;
    int32_t int_d = 0;            // only the live knob value (511) uses it
    void* data = nullptr;         // owned; its type follows from `command`
    char* text = nullptr;         // owned NUL-terminated UTF-8 buffer
    void* extra = nullptr;        // owned FFX_Trace, only for 511
};

// Records carried by the exchange; everything else stays in its outbox.
inline bool COMMAND_POST_is_exchanged(int32_t command)
{
    return command >= kFirstRecordCommand && command <= kLastRecordCommand;
}

// Releases the object behind a record's data pointer according to the command
// number; numbers that carry no object leave it untouched.
void COMMAND_POST_delete_Void_Pointer_From_Command(int command, void* data);

// Releases a record with everything it owns: data, extra block (511), text.
void COMMAND_POST_release(COMMAND_POST* record);

// Bytes of the texts that the processor's records to the editor carry.
constexpr int kRecordTextSize = 512;

// Allocates an owned text buffer of `size` bytes holding `source`, cut at a
// UTF-8 character boundary and always terminated.
char* COMMAND_POST_make_text(const char* source, int size);
