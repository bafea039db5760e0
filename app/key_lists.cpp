/*
 * Builds the key help: the main window's keys come from the command table, one per distinct
 * KeyHelp, and the viewer's keys come from kViewerKeys, each list sorted by place. From these come
 * the shortcuts box text, the full-screen help lines, and an HTML key page made from a template.
 */
#include "app/key_lists.h"

#include "app/app_constants.h"
#include "app/command_table.h"
#include "base/key_help.h"
#include "pictures/picture_viewer_keys.h"

#include <algorithm>

namespace {

void SortByPlace(std::vector<const KeyHelp*>& keys)
{
    // The sort is stable, so keys with equal place keep the order they were gathered in.
    std::stable_sort(keys.begin(), keys.end(), [](const KeyHelp* a, const KeyHelp* b) { return a->place < b->place; });
}

std::string HtmlText(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *c;
        }
    }
    return out;
}

std::string KeyTable(const std::vector<const KeyHelp*>& keys)
{
    std::string table = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                        "  <tr><th>Key</th><th>What it does</th></tr>\n";
    for (const KeyHelp* key : keys)
        table += "  <tr><td>" + HtmlText(key->key) + "</td><td>" + HtmlText(key->pageText ? key->pageText : key->does) +
                 "</td></tr>\n";
    return table + "</table>";
}

// Replaces the one line holding only the mark (and blanks around it).
bool ReplaceMarkLine(std::string& page, const std::string& mark, const std::string& with, std::string& error)
{
    const std::size_t at = page.find(mark);
    // A second search from just past the first match catches a duplicate. A mark found zero times
    // or twice fails with the error.
    if (at == std::string::npos || page.find(mark, at + mark.size()) != std::string::npos) {
        error = "the key page's template must hold the line " + mark + " exactly once";
        return false;
    }
    // The whole line is replaced, from just after the previous newline (or the page start) up to
    // the next newline, which stays. For example, "a\n  MARK\nb" becomes "a\n<table...>\nb".
    const std::size_t lineStart = page.rfind('\n', at) == std::string::npos ? 0 : page.rfind('\n', at) + 1;
    const std::size_t lineEnd = std::min(page.find('\n', at), page.size());
    page.replace(lineStart, lineEnd - lineStart, with);
    return true;
}

} // namespace

std::vector<const KeyHelp*> MainWindowKeys(const CCommandTable& commands)
{
    std::vector<const KeyHelp*> keys;
    for (const CommandRow& row : commands)
        if (row.key && row.keyHelp && std::find(keys.begin(), keys.end(), row.keyHelp) == keys.end())
            keys.push_back(row.keyHelp);
    SortByPlace(keys);
    return keys;
}

std::vector<const KeyHelp*> ViewerKeys()
{
    std::vector<const KeyHelp*> keys;
    for (const ViewerKey& key : kViewerKeys)
        keys.push_back(&key.help);
    SortByPlace(keys);
    return keys;
}

std::string ShortcutsBoxText(const CCommandTable& commands)
{
    using namespace AppConst;
    std::string text;
    // Main-window keys come before viewer keys, each in place order. Only entries marked inBox
    // appear.
    for (const auto& keys : {MainWindowKeys(commands), ViewerKeys()})
        for (const KeyHelp* key : keys)
            if (key->inBox)
                text += std::string(key->key) + kShortcutsKeyEnd + key->does + kShortcutsLineEnd;
    return text + kShortcutsEnd;
}

std::vector<std::string> FullScreenHelpLines(const CCommandTable& commands)
{
    std::vector<const KeyHelp*> shown;
    for (const auto& keys : {MainWindowKeys(commands), ViewerKeys()})
        for (const KeyHelp* key : keys)
            if (key->screenLine)
                shown.push_back(key);
    // The entries are re-sorted across both lists by screenPlace. The sort is stable, so ties keep
    // main-window keys first.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const KeyHelp* a, const KeyHelp* b) { return a->screenPlace < b->screenPlace; });
    std::vector<std::string> lines;
    for (const KeyHelp* key : shown)
        lines.emplace_back(key->screenLine);
    return lines;
}

bool MakeKeyPage(const CCommandTable& commands, const std::string& pageTemplate, std::string& page,
                 std::string& error)
{
    page = pageTemplate;
    // && stops at the first failure. error then names that mark, and the page may already hold the
    // first table.
    return ReplaceMarkLine(page, AppConst::kKeyPageMainWindowMark, KeyTable(MainWindowKeys(commands)), error) &&
           ReplaceMarkLine(page, AppConst::kKeyPageViewerMark, KeyTable(ViewerKeys()), error);
}
