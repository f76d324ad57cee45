/*
 * The waiting mark lives in Command1's Enabled flag: the constructor binds the button, mark and
 * clear toggle it, and isMarked reads it back.
 */
#include "forms/print_request_marker.h"

#include "forms/form.h"
#include "forms/widget_controls.h"

namespace forms {

PrintRequestMarker::PrintRequestMarker(const Form &form) : button_(form.bind<CommandButton>("Command1")) {}

void PrintRequestMarker::mark()
{
    button_.setEnabled(false);
}

bool PrintRequestMarker::isMarked() const
{
    return !button_.isEnabled();
}

void PrintRequestMarker::clear()
{
    button_.setEnabled(true);
}

} // namespace forms
