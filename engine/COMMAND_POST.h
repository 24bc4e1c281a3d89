#pragma once

#include <cstdint>

// One command record between engine and editor. Numbers 502..540 travel from
// the engine to the editor, 1002..1042 from the editor to the engine.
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

constexpr int32_t kFirstRecordCommand = 502;
constexpr int32_t kLastRecordCommand = 1042;
// Engine to editor: a live knob value (data: an owned VORN_SHAPE_Store or
// null), the morphed shape during a morph drag (data as 511), and the state
// of the shape generator open in the shape editor (data: an owned
// SG_EDITOR_SGC_FOR_GUI_UPDATE).
constexpr int32_t kLiveKnobValueCommand = 511;
constexpr int32_t kMorphShapeCommand = 527;
constexpr int32_t kEditorUpdateCommand = 537;
// Engine to editor: front-panel settings, the display records (data: an
// owned std::vector<FFX_Element*>), a value text, the structure rebuilt.
constexpr int32_t kPanelSettingsCommand = 505;
constexpr int32_t kDisplayRecordsCommand = 510;
constexpr int32_t kValueTextCommand = 512;
constexpr int32_t kStructureRebuiltCommand = 523;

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
