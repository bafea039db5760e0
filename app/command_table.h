// The main window's commands as a table: one row per command, from which the
// menu bar, the accelerator table, the command handlers and the menu's grey
// and check marks are all made. The rows themselves are in main_commands.cpp;
// a new command is one row there plus its handler.
#pragma once

#include "base/key_help.h"

#include <wx/accel.h>

#include <cstddef>

class CMainFrame;
class wxMenuBar;

// The menus of the bar, left to right.
enum class CommandMenu { None, File, View, Options, Help };

struct CommandRow {
    int id;
    // The menu the item is in; None for a command that has only its key.
    CommandMenu menu;
    // A separator line above the item in its menu.
    bool lineAbove;
    // The item's text; a command with a key shows the key's name beside it.
    // (A key-only command's label only names it here.)
    const char* label;
    // The accelerator key, pressed without modifiers; 0 for none.
    int key;
    // How the key lists (key_lists.h) tell of the key; rows that share one
    // make one entry ("Arrow Keys"). Every row with a key has one.
    const KeyHelp* keyHelp;
    void (CMainFrame::*run)();
    // Null: always enabled. A command whose rule says no is greyed in the
    // menu and ignored, from the menu as from its key.
    bool (*enabled)(const CMainFrame&);
    // Null: the item has no check mark.
    bool (*checked)(const CMainFrame&);
    // Null: the label above always; else the label to show now (a command
    // that switches something on and off, named after what it does next).
    const char* (*labelNow)(const CMainFrame&) = nullptr;
};

// The menu item's text for a row with the given label: the label and the
// key's name.
wxString MenuItemText(const CommandRow& row, const char* label);

class CCommandTable {
public:
    template <std::size_t N>
    constexpr CCommandTable(const CommandRow (&rows)[N]) : rows_(rows), count_(N)
    {
    }
    constexpr CCommandTable(const CommandRow* rows, std::size_t count) : rows_(rows), count_(count) {}

    const CommandRow* begin() const { return rows_; }
    const CommandRow* end() const { return rows_ + count_; }
    // The row of a command id, or null.
    const CommandRow* Find(int id) const;

    // The menu bar with every row that has a menu, in table order.
    wxMenuBar* MakeMenuBar() const;
    // Every row that has a key.
    wxAcceleratorTable MakeAccelerators() const;

private:
    const CommandRow* rows_;
    std::size_t count_;
};
