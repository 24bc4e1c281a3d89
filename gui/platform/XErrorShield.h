#pragma once

#include <juce_events/juce_events.h>

// Keeps X errors of the plug-in's own display connection away from the
// host's X error handler. Inside a DAW that handler is the host's: GDK's ends
// the DAW on any error, and so does Xlib's default in a host that installs
// none; JUCE installs its tolerant handlers only in a stand-alone
// application. A window the host destroys before the editor is removed, or a
// focus check racing the window manager, then takes the whole DAW down.
//
// The shield installs a handler that swallows errors whose display is JUCE's
// connection and passes every other error to the handler that was there
// before, so the host's own handling (GDK's error traps) keeps working. It
// lives from the first attach() until JUCE shuts down, when the last
// plug-in instance goes.
class XErrorShield : private juce::DeletedAtShutdown
{
public:
    // Shields JUCE's display connection, opening it when need be; idempotent.
    // Called before anything of the plug-in's asks the X server.
    static void attach();

    ~XErrorShield() override;

    // While one lives, the first error among the requests made on JUCE's
    // connection from its making on is kept (and absorbed, as every error of
    // that connection is): a check's failed requests tell it its answer. One
    // at a time, on the message thread, with the display locked, so that
    // those requests are the check's own.
    class CheckTrap
    {
    public:
        CheckTrap();
        ~CheckTrap();
        CheckTrap(const CheckTrap&) = delete;
        CheckTrap& operator=(const CheckTrap&) = delete;

        // The first error's code, 0 for none; syncs the connection to
        // receive the errors of the requests made so far.
        int first_error() const;
    };

    JUCE_DECLARE_SINGLETON(XErrorShield, false)

private:
    XErrorShield();
};
