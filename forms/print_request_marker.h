#pragma once

namespace forms {

class CommandButton;
class Form;

// Whether a page form waits to be printed. The mark is the Enabled flag of the form's command
// button Command1, placed beyond the form's right edge where no user sees it: disabled while the
// form waits. A print request marks its form; the print dispatch tests the marks and clears them.
class PrintRequestMarker
{
public:
    explicit PrintRequestMarker(const Form &form);

    void mark();
    bool isMarked() const;
    void clear();

private:
    CommandButton &button_;
};

} // namespace forms
