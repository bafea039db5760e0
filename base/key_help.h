// How the program's key lists tell of one key, or of a few keys that do one
// thing together (the two arrow keys). The Keyboard Shortcuts box, the help
// lines shown over the picture in full screen and the help book's key page
// are all made from these, held beside what the keys do: the main window's
// command table and the picture viewer's keys.
#pragma once

struct KeyHelp {
    // The key as the lists name it: "ESC", "Space Bar", "Arrow Keys".
    const char* key;
    // What it does, in few words: the box shows "<key>: <does>".
    const char* does;
    // Its place in the box and on the help page, lower first.
    int place;
    // Whether the box shows it; keys left out are on the help page only.
    bool inBox;
    // Its line over the full-screen picture, or null for none, and the
    // line's place among those lines.
    const char* screenLine;
    int screenPlace;
    // The help page's words for it, where they say more than `does`; null:
    // the page says `does`.
    const char* pageText;
};
