// Writes the help book's key page at build time: the page's template from
// docs/help/ with the tables of the keys made from the program's own command
// table and the picture viewer's keys (app/key_lists.h), so the page cannot
// drift from the keys the program has.
//
//   morfello-key-page TEMPLATE OUT
#include "app/key_lists.h"
#include "app/main_frame.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: morfello-key-page TEMPLATE OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "morfello-key-page: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string pageTemplate((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string page, error;
    if (!MakeKeyPage(CMainFrame::Commands(), pageTemplate, page, error)) {
        std::cerr << "morfello-key-page: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "morfello-key-page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
