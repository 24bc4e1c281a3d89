#include "shapes/SG_PARAM_BLOCK.h"

#include <cstring>

void SG_copy_text(char (&field)[kSGTextSize], const char* text)
{
    size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > kSGTextSize - 1)
    {
        length = kSGTextSize - 1;
        // Step back over continuation bytes so no character is cut in half.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length > 0)
        std::memcpy(field, text, length);
    field[length] = '\0';
}
