#pragma once

#include "forms/control_table.h"
#include "forms/menu_table.h"
#include "page/page_calibration.h"

#include <span>

// When a print request opens the printer dialog: right after the page marks itself, before its
// view changes, or as the request's last step.
enum class PrintDialogStep { BeforeView, AfterView };

struct OffsetLayoutTable;

// What sets the two register pages apart. Both are one RegisterPageForm; everything here is
// data, so the pages differ by their variant alone.
struct PageVariant
{
    const char *formName;
    std::span<const forms::ControlSpec> controls; // the page's design, first row on top
    forms::MenuSpec switchMenu;                   // the bar command to the other register page
    const char *switchTo;                         // the page that command shows
    const char *coverAlsoHides;                   // hidden too when the cover comes up (nullptr: none)
    const char *notes;                            // Text4 at load
    const char *activationCaption;                // the frame's caption whenever the page becomes active
    bool sizesFrame;                              // measures the screen and sizes the frame on activation
    const OffsetLayoutTable &(*offsets)();        // the page's own layout table per calibration offset
    SliderArming arming;
    PrintDialogStep printDialog;
    bool unloadEndsProgram;
};

const PageVariant &shadedPage();
const PageVariant &unshadedPage();
