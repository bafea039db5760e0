// Printing to a real CUPS queue whose output is a PDF file, read back at the
// printer's own resolution; and what print does when the scheduler, the
// queues or the chosen printer are missing. Each test runs its own scheduler
// (tests/support/cups/test_cups.sh); a scheduler that cannot start fails the
// test.
#include "print_test_page.h"
#include "print_test_scheduler.h"

#include "base/message_box.h"
#include "fakes/message_recorder.h"
#include "pictures/picture_print_hook.h"
#include "pictures/print_constants.h"
#include "pictures/print_picture.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

// Expectations of wxTEST_DIALOG that are not met fail the test instead of
// showing an assertion box.
class CGTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS CGTestModalHook
#include <wx/testing.h>

class CGTestModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

namespace {

// The page set-up dialog as the user would leave it: with a printer (empty:
// any printer) and an orientation chosen, confirmed or cancelled.
class CExpectPageSetup : public wxExpectModalBase<wxPageSetupDialogBase, CExpectPageSetup> {
public:
    CExpectPageSetup(std::string printer, wxPrintOrientation orientation, int answer = wxID_OK)
        : printer_(std::move(printer)), orientation_(orientation), answer_(answer)
    {
    }

protected:
    int OnInvoked(wxPageSetupDialogBase* dialog) const override
    {
        if (answer_ == wxID_OK) {
            wxPrintData& data = dialog->GetPageSetupDialogData().GetPrintData();
            data.SetPrinterName(wxString::FromUTF8(printer_));
            data.SetOrientation(orientation_);
        }
        return answer_;
    }

private:
    std::string printer_;
    wxPrintOrientation orientation_;
    int answer_;
};

// Whether the owner window was enabled when the print job was handed to the
// print system (wx passes it through the modal-dialog hooks).
class COwnerStateAtJob : public wxModalDialogHook {
public:
    explicit COwnerStateAtJob(wxWindow* owner) : owner_(owner) { Register(); }
    ~COwnerStateAtJob() override { Unregister(); }

    int jobs = 0;
    bool ownerEnabled = true;

protected:
    int Enter(wxDialog*) override
    {
        ++jobs;
        ownerEnabled = owner_->IsEnabled();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxWindow* owner_;
};

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Quarters of the picture as seen upright: top left red, top right green,
// bottom left blue, bottom right black.
const wxColour kTopLeft(255, 0, 0), kTopRight(0, 255, 0), kBottomLeft(0, 0, 255), kBottomRight(0, 0, 0);

CPicture QuarteredPicture()
{
    CPicture picture = CPicture::MakeBgr(kPictureWidth, kPictureHeight);
    for (int row = 0; row < kPictureHeight; ++row) {
        const bool top = row >= kPictureHeight / 2; // rows run bottom-up
        for (int x = 0; x < kPictureWidth; ++x) {
            const bool left = x < kPictureWidth / 2;
            const wxColour& c = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
            std::uint8_t* pixel = picture.Row(row) + 3 * x;
            pixel[0] = c.Blue();
            pixel[1] = c.Green();
            pixel[2] = c.Red();
        }
    }
    return picture;
}

// Colours as "rgb(r, g, b)", readable in failure messages.
std::string ColourText(const wxColour& colour) { return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string(); }

// The colour of a pixel.
std::string ColourAt(const wxImage& image, int x, int y)
{
    return ColourText(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

class PrintToQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scheduler_.Running()) << scheduler_.Error();
        UsePrintServer(scheduler_.Socket());
        owner_ = new wxFrame(nullptr, wxID_ANY, "owner");
        owner_->Show();
    }

    void TearDown() override
    {
        if (owner_)
            owner_->Destroy();
    }

    // The jobs the queue has finished, after waiting for the ones under way.
    std::vector<TestPrintJob> FinishedJobs(const std::string& queue) { return WaitForFinishedJobs(queue); }

    bool Setup(const CExpectPageSetup& expectation)
    {
        bool confirmed = false;
        wxTEST_DIALOG(confirmed = printer_.Setup(owner_), expectation);
        return confirmed;
    }

    CTestPrintScheduler scheduler_;
    CPicturePrinter printer_;
    CMessageRecorder messages_;
    wxFrame* owner_ = nullptr;
};

} // namespace

// --- The page: turned on upright paper, unturned on landscape paper, inside
// the part of the sheet the printer can print on ------------------------------

// The default queue the picture is printed on.
enum class PageQueue {
    Generic,            // the generic PDF driver's small margins
    WideMargins,        // a driver declaring wide margins, none the same
    LandscapeByDefault, // the same, set to print landscape (the queue would turn pages itself)
};

// Margins of the wide-margin queue (points): an inch on the left, half on the
// right, 3/4 at the top, an inch and a half at the bottom, so the printable
// area's centre is well away from the sheet's.
constexpr TestPaperMargins kWideMargins{72, 54, 36, 108};
constexpr const char* kPageQueueName = "MorfelloPage";

struct PageCase {
    const char* name;
    PageQueue queue;
    bool setup; // an orientation chosen in the printer set-up (else no set-up at all)
    wxPrintOrientation orientation;
    bool upright; // the page is taller than wide
    // Quarters of the printed picture (top left, top right, bottom left,
    // bottom right of the page) for the picture's own quarters.
    std::array<wxColour, 4> quarters;
};

// A quarter turn clockwise: the picture's top left corner goes to the top right.
const std::array<wxColour, 4> kTurned{kBottomLeft, kTopLeft, kBottomRight, kTopRight};
const std::array<wxColour, 4> kUnturned{kTopLeft, kTopRight, kBottomLeft, kBottomRight};

// Cases are listed by name (the default would print their bytes).
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PrintPageTest : public PrintToQueueTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // Makes the case's queue the default; the margins its driver declares.
    TestPaperMargins UseQueue(PageQueue queue, std::string* name)
    {
        *name = CTestPrintScheduler::kDefaultQueue;
        if (queue == PageQueue::Generic)
            return CTestPrintScheduler::kGenericMargins;
        *name = kPageQueueName;
        const bool landscape = queue == PageQueue::LandscapeByDefault;
        const char* options = landscape ? "-o orientation-requested-default=4" : "";
        EXPECT_TRUE(scheduler_.AddQueue(*name, kWideMargins, options, true));
        return kWideMargins;
    }
};

TEST_P(PrintPageTest, PictureFillsThePrintableAreaInsideTheMargin)
{
    const PageCase& c = GetParam();
    std::string queue;
    const TestPaperMargins margins = UseQueue(c.queue, &queue);
    if (c.setup) {
        ASSERT_TRUE(Setup(CExpectPageSetup("", c.orientation)));
    }

    PrintedPage page;
    ASSERT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_, &page));
    EXPECT_TRUE(messages_.messages.empty());
    const std::vector<TestPrintJob> jobs = FinishedJobs(queue);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ("Morfello", jobs[0].title);

    const std::string pdf = scheduler_.OutputFile(queue);
    EXPECT_EQ(1, PdfPageCount(pdf));
    ASSERT_GT(page.resolution, 0);
    const wxImage sheet = RenderPdfPage(pdf, page.resolution);
    ASSERT_TRUE(sheet.IsOk());
    EXPECT_GT(sheet.GetHeight(), sheet.GetWidth());

    // On the sheet as it is fed: the ink lies inside the printable area the
    // driver declares, 50 device pixels or more from its edges, exactly 50
    // (give or take the rounding of the margins) along the tighter axis,
    // and centred in it.
    const double pixelsPerPoint = page.resolution / 72.0;
    const double areaLeft = margins.left * pixelsPerPoint, areaTop = margins.top * pixelsPerPoint;
    const double areaRight = sheet.GetWidth() - margins.right * pixelsPerPoint;
    const double areaBottom = sheet.GetHeight() - margins.bottom * pixelsPerPoint;
    const wxRect sheetInk = InkBounds(sheet);
    ASSERT_FALSE(sheetInk.IsEmpty());
    const double free[4] = {sheetInk.x - areaLeft, sheetInk.y - areaTop, areaRight - (sheetInk.GetRight() + 1),
                            areaBottom - (sheetInk.GetBottom() + 1)};
    EXPECT_GE(*std::min_element(free, free + 4), kPrintMarginPixels - 1)
        << "left " << free[0] << " top " << free[1] << " right " << free[2] << " bottom " << free[3];
    EXPECT_NEAR(kPrintMarginPixels, *std::min_element(free, free + 4), 2);
    EXPECT_NEAR(free[0], free[2], 2);
    EXPECT_NEAR(free[1], free[3], 2);

    // The queue's paper is always fed upright: a landscape page lies on the
    // sheet turned a quarter to the left. Turn the sheet back, as a reader
    // would.
    const wxImage printed = c.upright ? sheet : sheet.Rotate90(true);

    // The page as the printer saw it is the page in the file.
    EXPECT_NEAR(page.pageWidth, printed.GetWidth(), 1);
    EXPECT_NEAR(page.pageHeight, printed.GetHeight(), 1);
    EXPECT_EQ(c.upright, page.pageHeight > page.pageWidth);
    EXPECT_EQ(c.upright, page.turned);

    // Proportions kept (turned on upright paper), exactly where the printout
    // says it put the picture.
    const wxRect ink = InkBounds(printed);
    ASSERT_FALSE(ink.IsEmpty());
    const int longSide = c.upright ? ink.height : ink.width;
    const int shortSide = c.upright ? ink.width : ink.height;
    EXPECT_NEAR(double(kPictureWidth) / kPictureHeight, double(longSide) / shortSide, 0.002);
    EXPECT_NEAR(page.placement.x, ink.x, 1);
    EXPECT_NEAR(page.placement.y, ink.y, 1);
    EXPECT_NEAR(page.placement.width, ink.width, 1);
    EXPECT_NEAR(page.placement.height, ink.height, 1);

    const int qx[2] = {ink.x + ink.width / 4, ink.x + ink.width * 3 / 4};
    const int qy[2] = {ink.y + ink.height / 4, ink.y + ink.height * 3 / 4};
    EXPECT_EQ(ColourText(c.quarters[0]), ColourAt(printed, qx[0], qy[0])) << "top left";
    EXPECT_EQ(ColourText(c.quarters[1]), ColourAt(printed, qx[1], qy[0])) << "top right";
    EXPECT_EQ(ColourText(c.quarters[2]), ColourAt(printed, qx[0], qy[1])) << "bottom left";
    EXPECT_EQ(ColourText(c.quarters[3]), ColourAt(printed, qx[1], qy[1])) << "bottom right";
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PrintPageTest,
    ::testing::Values(PageCase{"DefaultPrinterUpright", PageQueue::Generic, false, wxPORTRAIT, true, kTurned},
                      PageCase{"SetupUpright", PageQueue::Generic, true, wxPORTRAIT, true, kTurned},
                      PageCase{"SetupLandscape", PageQueue::Generic, true, wxLANDSCAPE, false, kUnturned},
                      PageCase{"WideMarginsUpright", PageQueue::WideMargins, false, wxPORTRAIT, true, kTurned},
                      PageCase{"WideMarginsLandscape", PageQueue::WideMargins, true, wxLANDSCAPE, false, kUnturned},
                      // No set-up: the default printer's own orientation.
                      PageCase{"LandscapeByDefault", PageQueue::LandscapeByDefault, false, wxPORTRAIT, false,
                               kUnturned}),
    CaseName());

// --- Which printer gets the job ---------------------------------------------

// A chosen printer that goes away, or stops taking jobs, is forgotten for
// good without a word, and the picture goes to the default printer.
enum class QueueLoss { Removed, RefusingJobs };

const char* QueueLossName(QueueLoss loss) { return loss == QueueLoss::Removed ? "Removed" : "RefusingJobs"; }
void PrintTo(QueueLoss loss, std::ostream* os) { *os << QueueLossName(loss); }

class ChosenPrinterLostTest : public PrintToQueueTest, public ::testing::WithParamInterface<QueueLoss> {
};

TEST_P(ChosenPrinterLostTest, PictureGoesToTheDefaultPrinterAndTheChoiceIsForgotten)
{
    ASSERT_TRUE(Setup(CExpectPageSetup(CTestPrintScheduler::kOtherQueue, wxPORTRAIT)));
    EXPECT_EQ(CTestPrintScheduler::kOtherQueue, printer_.ChosenPrinter());
    ASSERT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_EQ(1u, FinishedJobs(CTestPrintScheduler::kOtherQueue).size());
    EXPECT_EQ(0u, FinishedJobs(CTestPrintScheduler::kDefaultQueue).size());

    if (GetParam() == QueueLoss::Removed)
        ASSERT_TRUE(scheduler_.RemoveQueue(CTestPrintScheduler::kOtherQueue));
    else
        ASSERT_TRUE(scheduler_.RejectJobs(CTestPrintScheduler::kOtherQueue));
    ASSERT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_EQ(1u, FinishedJobs(CTestPrintScheduler::kDefaultQueue).size());
    EXPECT_FALSE(printer_.HasChoice());
    EXPECT_EQ("", printer_.ChosenPrinter());
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(owner_->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Losses, ChosenPrinterLostTest, ::testing::Values(QueueLoss::Removed, QueueLoss::RefusingJobs),
                         [](const ::testing::TestParamInfo<QueueLoss>& info) {
                             return std::string(QueueLossName(info.param));
                         });

TEST_F(PrintToQueueTest, CancelledSetupKeepsTheEarlierChoice)
{
    ASSERT_TRUE(Setup(CExpectPageSetup(CTestPrintScheduler::kOtherQueue, wxPORTRAIT)));
    EXPECT_FALSE(Setup(CExpectPageSetup(CTestPrintScheduler::kDefaultQueue, wxLANDSCAPE, wxID_CANCEL)));
    EXPECT_EQ(CTestPrintScheduler::kOtherQueue, printer_.ChosenPrinter());

    PrintedPage page;
    ASSERT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_, &page));
    EXPECT_TRUE(page.turned);
    EXPECT_EQ(1u, FinishedJobs(CTestPrintScheduler::kOtherQueue).size());
}

TEST_F(PrintToQueueTest, OwnerIsDisabledWhileTheJobIsMade)
{
    COwnerStateAtJob state(owner_);
    ASSERT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_EQ(1, state.jobs);
    EXPECT_FALSE(state.ownerEnabled);
    EXPECT_TRUE(owner_->IsEnabled());
}

// The viewer's Print button and a snapshot taken with Print both print
// through the pictures side's print hook.
TEST_F(PrintToQueueTest, PicturesSidePrintsThroughTheInstalledPrinter)
{
    const PicturePrintFunction previous = SetPicturePrintFunction(nullptr);
    InstallPicturePrinting();
    EXPECT_EQ(PrintResult::Printed, PrintPictureFor(owner_, QuarteredPicture()));
    SetPicturePrintFunction(previous);
    const std::vector<TestPrintJob> jobs = FinishedJobs(CTestPrintScheduler::kDefaultQueue);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_EQ("Morfello", jobs[0].title);
}

// --- Nothing to print on: no hang, no job, and the behaviour of each case ----

TEST_F(PrintToQueueTest, NoSchedulerEndsPrintWithoutAWordAndForgetsTheChoice)
{
    ASSERT_TRUE(Setup(CExpectPageSetup(CTestPrintScheduler::kOtherQueue, wxLANDSCAPE)));
    scheduler_.Stop();
    EXPECT_EQ(PrintResult::NoPrinter, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_FALSE(printer_.HasChoice());
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(owner_->IsEnabled());
}

TEST_F(PrintToQueueTest, NoQueueEndsPrintWithoutAWord)
{
    ASSERT_TRUE(scheduler_.RemoveQueue(CTestPrintScheduler::kDefaultQueue));
    ASSERT_TRUE(scheduler_.RemoveQueue(CTestPrintScheduler::kOtherQueue));
    EXPECT_EQ(PrintResult::NoPrinter, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(owner_->IsEnabled());
}

TEST_F(PrintToQueueTest, NoDefaultQueueStillPrintsOnTheChosenOne)
{
    ASSERT_TRUE(Setup(CExpectPageSetup(CTestPrintScheduler::kOtherQueue, wxPORTRAIT)));
    ASSERT_TRUE(scheduler_.RemoveQueue(CTestPrintScheduler::kDefaultQueue));
    EXPECT_EQ(PrintResult::Printed, printer_.Print(QuarteredPicture(), owner_));
    EXPECT_EQ(1u, FinishedJobs(CTestPrintScheduler::kOtherQueue).size());
}

// --- Failures the user is told about ----------------------------------------

// The print system takes a job for a queue that refuses it and calls it
// printed; print asks the queue first and tells the user.
TEST_F(PrintToQueueTest, DefaultQueueRefusingJobsIsReportedAndTheOwnerEnabledAgain)
{
    ASSERT_TRUE(scheduler_.RejectJobs(CTestPrintScheduler::kDefaultQueue));
    EXPECT_EQ(PrintResult::ErrorShown, printer_.Print(QuarteredPicture(), owner_));
    ASSERT_EQ(1u, messages_.messages.size());
    EXPECT_EQ("Can't start printing", messages_.messages[0].text);
    EXPECT_EQ("Morfello - Printing Error", messages_.messages[0].caption);
    EXPECT_EQ(MessageIcon::Exclamation, messages_.messages[0].icon);
    EXPECT_TRUE(owner_->IsEnabled());
}

TEST_F(PrintToQueueTest, PictureWithoutPixelsIsReportedNotPrinted)
{
    CPicture empty;
    empty.header.width = kPictureWidth;
    empty.header.height = kPictureHeight;
    EXPECT_EQ(PrintResult::ErrorShown, printer_.Print(empty, owner_));
    ASSERT_EQ(1u, messages_.messages.size());
    EXPECT_EQ("Can't start printing", messages_.messages[0].text);
    EXPECT_EQ("Morfello - Printing Error", messages_.messages[0].caption);
    EXPECT_TRUE(FinishedJobs(CTestPrintScheduler::kDefaultQueue).empty());
    EXPECT_TRUE(owner_->IsEnabled());
}
