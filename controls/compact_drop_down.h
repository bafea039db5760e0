// Drop-down lists as low as the dialog layouts of the program expect (about
// 21 pixels, like the other controls of a dialog line), where the desktop's
// theme would make them much taller and overlap the controls below.
#pragma once

class wxChoice;

// Takes the theme's extra height (minimum height, vertical padding) off the
// list's closed box. Its text and arrow stay as the theme draws them. Nothing
// changes on toolkits that already draw low lists.
void UseCompactHeight(wxChoice* list);
