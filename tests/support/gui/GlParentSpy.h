#pragma once

#include "support/gui/ParentSpy.h"

// A window around an OpenGL editor: it lets the editor go first, as the
// OpenGL context watching both asks.
struct GlParentSpy : ParentSpy
{
    using ParentSpy::ParentSpy;
    ~GlParentSpy() override { removeAllChildren(); }
};
