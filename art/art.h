#pragma once

// The program's pictures, as resources under ":/art/" (shaded_page.png, cut_label.png, ...).
// Call once before the first picture is loaded: the resources live in a static library, and
// this call is what keeps the linker from dropping them.
void tallyverInitArt();
