// The key lists made from the command table: a command given a key shows up
// in the shortcut box, the full-screen help lines and the help book's key
// page, each in its place; rows sharing their key help make one entry.
#include "app/app_constants.h"
#include "app/command_table.h"
#include "app/key_lists.h"
#include "app/main_frame.h"
#include "base/key_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A key put before all others in the box and on the page, and first among the
// full-screen lines; its row comes last in the table.
constexpr KeyHelp kZapKey{"Z", "Zap", 0, true, "Press 'Z' to zap", 0, "Zap <everything> & more"};
// An id far above the program's own commands'.
constexpr int kCmdZap = wxID_HIGHEST + 1000;

// The program's command table with the one row more.
class KeyListsTest : public testing::Test {
protected:
    KeyListsTest() : rows_(CMainFrame::Commands().begin(), CMainFrame::Commands().end())
    {
        rows_.push_back({kCmdZap, CommandMenu::None, false, "zap", 'Z', &kZapKey, nullptr, nullptr, nullptr});
    }
    CCommandTable Table() const { return CCommandTable(rows_.data(), rows_.size()); }

    std::vector<CommandRow> rows_;
};

// The keys of the page's tables, in order: the first cell of each row.
std::vector<std::string> PageKeys(const std::string& table)
{
    std::vector<std::string> keys;
    for (std::size_t at = table.find("<tr><td>"); at != std::string::npos; at = table.find("<tr><td>", at + 1)) {
        const std::size_t start = at + 8;
        keys.push_back(table.substr(start, table.find("</td>", start) - start));
    }
    return keys;
}

} // namespace

TEST_F(KeyListsTest, AnExtraCommandIsInAllThreeListsInItsPlace)
{
    EXPECT_EQ(ShortcutsBoxText(Table()),
              "Z: Zap\n\nESC: Full screen mode\n\nSpace Bar: Take a picture\n\nArrow Keys: Change effects\n\n"
              "P: Print\n\nR: Record video\n\nDelete: Delete a picture in the viewer\n\n" +
                  std::string(65, ' '));

    EXPECT_EQ(FullScreenHelpLines(Table()),
              (std::vector<std::string>{"Press 'Z' to zap", "Press 'Esc' to exit", "Use the arrow keys to change effects",
                                        "Press 'P' to print", "Press 'Space Bar' to take a picture",
                                        "Press 'R' to record video"}));

    std::string page, error;
    ASSERT_TRUE(MakeKeyPage(Table(), "<p>Main</p>\n@MAIN_WINDOW_KEYS@\n<p>Viewer</p>\n  @VIEWER_KEYS@  \n<p>End</p>\n",
                            page, error))
        << error;
    const std::size_t viewer = page.find("<p>Viewer</p>");
    ASSERT_NE(viewer, std::string::npos) << page;
    EXPECT_EQ(PageKeys(page.substr(0, viewer)),
              (std::vector<std::string>{"Z", "ESC", "Space Bar", "Arrow Keys", "P", "R"}));
    EXPECT_EQ(PageKeys(page.substr(viewer)), (std::vector<std::string>{"ESC", "Enter", "Delete"}));
    // The page's own words where a key has them, made fit for HTML.
    EXPECT_NE(page.find("<tr><td>Z</td><td>Zap &lt;everything&gt; &amp; more</td></tr>"), std::string::npos) << page;
    EXPECT_NE(page.find("<tr><td>R</td><td>Start recording"), std::string::npos) << page;
    EXPECT_EQ(page.find('@'), std::string::npos) << "both marker lines replaced whole: " << page;
    EXPECT_EQ(page.substr(page.size() - 20), "</table>\n<p>End</p>\n");
}

TEST_F(KeyListsTest, TheProgramsListsLeaveNoKeyOut)
{
    // Every command with a key is told of, and nothing else is.
    for (const CommandRow& row : CMainFrame::Commands()) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.key != 0, row.keyHelp != nullptr);
    }
    EXPECT_EQ(FullScreenHelpLines(CMainFrame::Commands()).size(), MainWindowKeys(CMainFrame::Commands()).size())
        << "every main-window key works in full screen and has its line there";
}

TEST_F(KeyListsTest, APageTemplateWithoutItsMarkersOnceEachIsRefused)
{
    for (const char* pageTemplate : {"<p>no markers</p>\n", "@MAIN_WINDOW_KEYS@\n",
                                     "@MAIN_WINDOW_KEYS@\n@VIEWER_KEYS@\n@VIEWER_KEYS@\n",
                                     "@MAIN_WINDOW_KEYS@\n@MAIN_WINDOW_KEYS@\n@VIEWER_KEYS@\n"}) {
        SCOPED_TRACE(pageTemplate);
        std::string page, error;
        EXPECT_FALSE(MakeKeyPage(Table(), pageTemplate, page, error));
        EXPECT_NE(error.find("exactly once"), std::string::npos) << error;
    }
}
