#pragma once

// Keeps every Mesa driver loaded so far mapped until the process exits.
//
// Mesa unloads its driver when the X display that loaded it closes: the
// plug-in's display closes with its last instance, a test program's at its
// end. Blocks the driver still holds in its own globals then lie in no
// mapped memory, so LeakSanitizer, which checks at exit, reports them as
// leaks of a module it can no longer name. A driver that stays mapped keeps
// them reachable, as they are in a DAW, where the driver stays loaded.
void keep_gl_drivers_loaded();
