#pragma once

#include "forms/mdi_frame.h"

// MDIForm1: the program's main window, holding the page forms and the spacer Form3.
class MainFrame : public forms::MdiFrame
{
    Q_OBJECT
public:
    static constexpr const char *kName = "MDIForm1";
    explicit MainFrame(forms::FormsApp &app);

protected:
    void onLoad() override;
    void onUnload() override;
};
