/*
 * Copies C text into a fixed field, null counting as empty.
 */
#include "shapes/SG_PARAM_BLOCK.h"

#include "fstb/txt/utf8/fnc.h"

void SG_copy_text(char (&field)[kSGTextSize], const char* text)
{
    fstb::txt::utf8::strncpy_0(field, text != nullptr ? text : "", kSGTextSize);
}
