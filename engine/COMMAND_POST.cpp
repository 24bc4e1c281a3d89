/*
 * Frees what command records own, choosing each payload's type from the command number, and makes
 * the text buffers the records carry. COMMAND_POST_release hands the data pointer to
 * COMMAND_POST_delete_Void_Pointer_From_Command and frees the extra block, text and record itself.
 * Every record it takes must therefore come from new, and its text from new[], which is what
 * COMMAND_POST_make_text provides.
 */
#include "engine/COMMAND_POST.h"

#include "engine/FFX_Element.h"
#include "fstb/txt/utf8/fnc.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <vector>

void COMMAND_POST_delete_Void_Pointer_From_Command(int command, void* data)
{
    if (data == nullptr)
        return;

    switch (command)
    {
        // Raw byte payloads are char arrays and need the array form of delete.
        case kBytesCommand:
        case kReorderShapesCommand:
            delete[] static_cast<char*>(data);
            break;
        case kPreviewShapeCommand:
        case kLiveKnobValueCommand:
        case kShapeCopyCommand:
        case kMorphShapeCommand:
        case kInsertMorphShapeCommand:
        case kRestartMorphCommand:
        case kReplaceShapeQuietlyCommand:
        case kReplaceShapeCommand:
        case kReplaceShapeWholeEditorCommand:
        case kCaptureCommand:
        case kAppendShapeCommand:
            delete static_cast<VORN_SHAPE_Store*>(data);
            break;
        case kShowSGCommand:
        case kSGCopyCommand:
        case kReplaceAllShapesCommand:
            delete static_cast<SG*>(data);
            break;
        case kEditorUpdateCommand:
            delete static_cast<SG_EDITOR_SGC_FOR_GUI_UPDATE*>(data);
            break;
        case kDisplayRecordsCommand:
        {
            // The vector owns its elements: each one is deleted before the vector itself.
            auto* elements = static_cast<std::vector<FFX_Element*>*>(data);
            for (FFX_Element* element : *elements)
                delete element;
            delete elements;
            break;
        }
        default:
            // Commands without a payload object; typed payloads are added
            // to this table as their types come into the engine.
            break;
    }
}

void COMMAND_POST_release(COMMAND_POST* record)
{
    if (record == nullptr)
        return;
    COMMAND_POST_delete_Void_Pointer_From_Command(record->command, record->data);
    // The extra block is freed only for the live knob value command; for any other number it is
    // left alone.
    if (record->command == kLiveKnobValueCommand)
        delete static_cast<FFX_Trace*>(record->extra);
    delete[] record->text;
    delete record;
}

char* COMMAND_POST_make_text(const char* source, int size)
{
    // A zero or negative size yields null, which the delete[] in COMMAND_POST_release accepts.
    if (size <= 0)
        return nullptr;
    char* text = new char[(size_t) size];
    fstb::txt::utf8::strncpy_0(text, source != nullptr ? source : "", (size_t) size);
    return text;
}
