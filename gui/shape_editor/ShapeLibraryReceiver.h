#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/shape_editor/PreviewRowReceiver.h"

class SG;

// What the root component asks of the shape editor's shape library.
class ShapeLibraryReceiver
{
public:
    virtual ~ShapeLibraryReceiver() = default;

    virtual void update_SG_Current(SG* sg) = 0;
    // Repaints the preview row and every preview and lays the row out again.
    virtual void refresh_previews() = 0;
    virtual PreviewRowReceiver& preview_row() = 0;
    virtual POST_COMMAND& posts() = 0;
};
