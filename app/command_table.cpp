/*
 * Makes the menu bar and the accelerator table from the same command rows, so an item and its key
 * cannot disagree. Menus are built in kMenuTitles order: File, View, Options, Help. Each menu
 * takes the rows of that menu in table order. A row with a key shows the key's name in its item
 * and also gets an accelerator.
 */
#include "app/command_table.h"

#include <wx/menu.h>

#include <vector>

namespace {

struct MenuTitle {
    CommandMenu menu;
    const char* title;
};

constexpr MenuTitle kMenuTitles[] = {
    {CommandMenu::File, "&File"},
    {CommandMenu::View, "&View"},
    {CommandMenu::Options, "&Options"},
    {CommandMenu::Help, "&Help"},
};

} // namespace

wxString MenuItemText(const CommandRow& row, const char* label)
{
    wxString text = wxString::FromUTF8(label);
    // The toolkit draws the key beside the item itself, from the key's name
    // as it writes it ("Esc", "P").
    if (row.key)
        text << '\t' << wxAcceleratorEntry(wxACCEL_NORMAL, row.key, row.id).ToString();
    return text;
}

const CommandRow* CCommandTable::Find(int id) const
{
    // A linear search; the first row with the id wins, and null means no row has it.
    for (const CommandRow& row : *this)
        if (row.id == id)
            return &row;
    return nullptr;
}

wxMenuBar* CCommandTable::MakeMenuBar() const
{
    auto* bar = new wxMenuBar;
    for (const MenuTitle& title : kMenuTitles) {
        auto* menu = new wxMenu;
        for (const CommandRow& row : *this) {
            if (row.menu != title.menu)
                continue;
            // The separator goes above the row's own item.
            if (row.lineAbove)
                menu->AppendSeparator();
            if (row.checked)
                menu->AppendCheckItem(row.id, MenuItemText(row, row.label));
            else
                menu->Append(row.id, MenuItemText(row, row.label));
        }
        // A title whose menu has no rows still gets an empty menu.
        bar->Append(menu, title.title);
    }
    return bar;
}

wxAcceleratorTable CCommandTable::MakeAccelerators() const
{
    std::vector<wxAcceleratorEntry> entries;
    for (const CommandRow& row : *this)
        if (row.key)
            entries.emplace_back(wxACCEL_NORMAL, row.key, row.id);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}
