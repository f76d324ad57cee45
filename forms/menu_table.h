#pragma once

// A form's menus as a table: bar entries have no parent; an entry that others name as their
// parent is a menu, any other bar entry is a command on the bar itself.
namespace forms {

struct MenuSpec
{
    const char *name;
    const char *caption;
    const char *parent = nullptr;
    const char *shortcut = nullptr; // e.g. "Ctrl+P"
    bool windowList = false;        // the frame lists its child windows below this menu's items
};

} // namespace forms
