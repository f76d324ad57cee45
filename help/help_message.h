#pragma once

// The advice "&Help" gives on every page form, the cover's included.
inline constexpr char kHelpMessage[] =
    "   If this does not print good, your print settings might have to be changed. Best results are on a "
    "Laser Printer.";
