#include "app/main_form_view.h"

#include "app/app_constants.h"
#include "app/effect_preview_list.h"
#include "app/main_form_layout.h"
#include "app/program_settings.h"
#include "app/web_pages.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/scaled_art.h"
#include "controls/skin_button.h"
#include "controls/skin_scroll_bar.h"
#include "pictures/print_picture.h"
#include "pictures/saved_picture_strip.h"
#include "app/snapshot_sequence.h"
#include "render/gl_view.h"
#include "render/meshes/warp_mesh.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/statbmp.h>

using namespace AppConst;

CMainFormView::CMainFormView()
{
    previewTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnPreviewTimer(); });
}

CMainFormView::~CMainFormView()
{
    previewTimer_.Stop();
    // The sequence and the lists' picture holders go before the windows that
    // point at them: take the windows down first.
    snapshots_.reset();
    DestroyChildren();
}

bool CMainFormView::Create(wxWindow* parent, const CProgramSettings& settings)
{
    settings_ = &settings;
    if (!wxPanel::Create(parent, kFormViewId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL))
        return false;
    SetBackgroundColour(*wxBLACK);
    CreateControls();

    Bind(wxEVT_BUTTON, &CMainFormView::OnPhoto, this, kPhotoButtonId);
    Bind(MORFELLO_EVT_LIST_CLICK, &CMainFormView::OnEffectClick, this, kEffectListId);
    Bind(MORFELLO_EVT_LIST_DCLICK, &CMainFormView::OnStripDoubleClick, this, kPictureStripId);
    Bind(MORFELLO_EVT_LIST_KEY_DOWN, &CMainFormView::OnListKey, this);
    Bind(MORFELLO_EVT_HSCROLL, &CMainFormView::OnScroll, this);
    // A list scrolled by the mouse wheel: its bar follows.
    Bind(MORFELLO_EVT_LIST_SCROLLED, [this](CListNotifyEvent&) { effectScroll_.FollowList(); }, kEffectListId);
    Bind(MORFELLO_EVT_LIST_SCROLLED, [this](CListNotifyEvent&) { stripScroll_.FollowList(); }, kPictureStripId);
    return true;
}

void CMainFormView::CreateControls()
{
    // The controls of the form in their places; the first update places them
    // again (and sizes the form) once the frame has its final size.
    using FormLayout::Kind;
    for (const FormLayout::Place& place : FormLayout::kPlaces) {
        const wxPoint position(place.x, place.y);
        const wxSize size(place.width, place.height);
        switch (place.kind) {
        case Kind::List: {
            auto* list = new CNoScrollListCtrl(this, place.id, position, size);
            (place.id == kEffectListId ? effectList_ : pictureStrip_) = list;
            break;
        }
        case Kind::FramePiece:
            new wxStaticBitmap(this, place.id, LoadBitmapBundle(place.bitmap), position, size);
            break;
        case Kind::Placeholder:
            new wxWindow(this, place.id, position, size);
            break;
        case Kind::VideoArea:
            videoArea_ = new wxWindow(this, place.id, position, size);
            videoArea_->SetBackgroundColour(*wxBLACK);
            break;
        case Kind::PhotoButton:
            photoButton_ = new CSkinButton(this, place.id, position);
            break;
        }
    }
}

void CMainFormView::OnInitialUpdate(double scale)
{
    scale_ = scale;
    SetSize(FormLayout::ScaledRect(wxRect(0, 0, kFormWidth, kFormHeight), scale_).GetSize());
    for (const FormLayout::Place& place : FormLayout::kPlaces) {
        wxWindow* control = FindWindow(place.id);
        if (!control)
            continue;
        if (scale_ == 1.0) {
            control->Move(place.x, place.y);
            continue;
        }
        const wxRect rect = FormLayout::ScaledPlace(place, scale_);
        // A control made at a size keeps it as its least size, and a picture
        // given later sizes it to that again: the drawn size would stay, and
        // the smaller picture would sit in its middle.
        control->SetMinSize(rect.GetSize());
        if (place.kind == FormLayout::Kind::FramePiece)
            static_cast<wxStaticBitmap*>(control)->SetBitmap(ArtBundleAtSize(place.bitmap, rect.GetSize()));
        control->SetSize(rect);
    }
    effectList_->SetViewScale(scale_);
    pictureStrip_->SetViewScale(scale_);

    previews_ = std::make_unique<CEffectPreviewList>(*effectList_);

    effectList_->SetBackgroundColour(EffectListColour());
    effectList_->SetTextBackgroundColour(EffectListColour());
    pictureStrip_->SetBackgroundColour(PictureStripColour());
    pictureStrip_->SetTextBackgroundColour(PictureStripColour());
    // Wherever a bar, a key or the wheel takes them, the lists show whole
    // pictures, never a sliver of the next.
    effectList_->SetWholeColumns(true);
    pictureStrip_->SetWholeColumns(true);

    photoButton_->SetArtScale(scale_);
    photoButton_->SetBitmaps(ResourceId::kPhotoNormal, ResourceId::kPhotoHover, ResourceId::kPhotoPressed);

    const SkinScrollBarArt barArt = SkinScrollBarArt::FromResources().Scaled(scale_);
    auto* effectBar = new CSkinScrollBar;
    effectBar->CreateInPlaceOf(FindWindow(kEffectScrollPlaceId), kEffectScrollBarId, true, barArt);
    effectBar->SetRange(0, kEffectScrollInitialMax);
    effectBar->SetScrollPosition(0);
    effectBar->SetThumbColours(EffectThumbColour(), HotThumbColour());
    effectBar->SetRecolourThumb(true);
    effectScroll_ = CListScrollLink(effectBar, effectList_);

    auto* stripBar = new CSkinScrollBar;
    stripBar->CreateInPlaceOf(FindWindow(kStripScrollPlaceId), kStripScrollBarId, true, barArt);
    stripBar->SetRange(0, 0);
    stripBar->SetScrollPosition(0);
    stripBar->Hide();
    stripBar->SetThumbColours(StripThumbColour(), HotThumbColour());
    stripBar->SetRecolourThumb(true);
    stripScroll_ = CListScrollLink(stripBar, pictureStrip_);

    strip_ = std::make_unique<CSavedPictureStrip>(*pictureStrip_, *stripBar);
    strip_->SetRecordingOpener([](const std::string& path) { OpenFile(path); });
    // The viewer asks for the folder at each picture: it may have changed
    // since the strip was filled.
    strip_->SetSaveFolderSource([this] { return settings_->SaveFolder(); });
    snapshots_ = std::make_unique<CSnapshotSequence>(*this, *photoButton_, *strip_, *settings_,
                                                     [this] { AfterThumbnailAdded(); });
    snapshots_->SetView(view_);
    snapshots_->SetPictureGate(pictureGate_);
    snapshots_->SetHeldListener(snapshotHeld_);
}

wxRect CMainFormView::VideoRect() const
{
    return FormLayout::ScaledRect(wxRect(kVideoX, kVideoY, kVideoWidth, kVideoHeight), scale_);
}

void CMainFormView::SetGLView(CGLView* view)
{
    view_ = view;
    if (snapshots_)
        snapshots_->SetView(view);
}

void CMainFormView::SetZoomBoost(bool on)
{
    if (view_)
        view_->SetZoom(on);
}

void CMainFormView::StartPreviewTimer() { previewTimer_.StartOnce(kFirstPreviewMs); }

void CMainFormView::StopPreviewTimer() { previewTimer_.Stop(); }

bool CMainFormView::IsPictureDelayRunning() const { return snapshots_ && snapshots_->IsDelayRunning(); }

void CMainFormView::SetPictureGate(std::function<bool()> gate)
{
    pictureGate_ = std::move(gate);
    if (snapshots_)
        snapshots_->SetPictureGate(pictureGate_);
}

void CMainFormView::SetSnapshotHeldListener(std::function<void()> listener)
{
    snapshotHeld_ = std::move(listener);
    if (snapshots_)
        snapshots_->SetHeldListener(snapshotHeld_);
}

// ---------------------------------------------------------------- effects

void CMainFormView::NextEffect()
{
    if (!view_)
        return;
    const int effect = view_->GetEffect();
    ShowEffect(effect < kEffectCount - 1 ? effect + 1 : 0);
}

void CMainFormView::PreviousEffect()
{
    if (!view_)
        return;
    const int effect = view_->GetEffect();
    ShowEffect(effect > 0 ? effect - 1 : kEffectCount - 1);
}

void CMainFormView::ShowEffect(int effect)
{
    effectList_->SelectItem(effect);
    if (effectList_->EnsureVisible(effect)) {
        effectList_->Update();
        // The bar shows where the list is, so that dragging it later moves
        // the list from there.
        effectScroll_.FollowList();
    }
    view_->SetEffect(effect);
}

void CMainFormView::OnEffectClick(CListNotifyEvent& event)
{
    if (view_ && event.GetItem() != wxNOT_FOUND)
        view_->SetEffect(event.GetItem());
}

void CMainFormView::RefreshPreviews()
{
    if (!previews_ || !view_)
        return;
    const CGLView* view = view_;
    const bool filled =
        previews_->Refresh([view](int effect) { return view->GetPreviewBuffer(effect); }, view->GetPreviewSize());
    if (!filled)
        return;
    // The list stands where its columns are whole from the first.
    effectList_->ScrollList(0, 0);
    const wxRect all = effectList_->GetViewRect();
    const int right = all.x + all.width + effectList_->GetScrollOffset().x;
    effectScroll_.Bar()->SetRange(0, right - kEffectListVisibleWidth);
    // The view starts at an effect of its own (0): show it chosen.
    effectList_->SelectItem(view_->GetEffect());
}

// ---------------------------------------------------------------- pictures

void CMainFormView::OnPhoto(wxCommandEvent&) { TakePicture(false); }

void CMainFormView::TakePictureForPrinting() { TakePicture(true); }

void CMainFormView::TakePicture(bool print)
{
    if (pictureGate_ && !pictureGate_())
        return;
    if (snapshots_)
        snapshots_->Trigger(print);
}

void CMainFormView::AbandonCountdown()
{
    if (snapshots_)
        snapshots_->AbandonCountdown();
}

void CMainFormView::PrinterSetup() { ::PrinterSetup(this); }

void CMainFormView::FinishSavingPictures()
{
    if (snapshots_)
        snapshots_->FinishSaving();
}

void CMainFormView::AddRecordingToStrip(const CPicture& firstPicture, const std::string& label,
                                        const std::string& path)
{
    if (!strip_)
        return;
    strip_->AddRecording(firstPicture, label, path);
    AfterThumbnailAdded();
}

void CMainFormView::AfterThumbnailAdded()
{
    if (strip_ && strip_->UpdateScrollBar())
        stripScroll_.Scroll();
}

void CMainFormView::OnStripDoubleClick(CListNotifyEvent& event)
{
    if (strip_)
        strip_->OpenViewerAt(event.GetPoint(), this);
}

// ---------------------------------------------------------------- messages

void CMainFormView::OnListKey(CListNotifyEvent& event)
{
    // The lists do nothing with keys of their own, and the form's keys (the
    // arrows, Space, P, Esc) are the main window's accelerators, which have
    // seen the key first: every key goes on to the toolkit, which opens the
    // menus from Alt+letter and F10 and moves the focus with Tab.
    event.Skip();
}

void CMainFormView::OnScroll(CSkinScrollEvent& event)
{
    if (event.GetId() == kEffectScrollBarId)
        effectScroll_.Scroll();
    else if (event.GetId() == kStripScrollBarId)
        stripScroll_.Scroll();
    else
        event.Skip();
}

void CMainFormView::OnPreviewTimer()
{
    RefreshPreviews();
    previewTimer_.StartOnce(kPreviewRefreshMs);
}
