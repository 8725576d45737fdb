/*
 * Implements the shared picture-editing page: the magnified view with scroll, zoom, grid and
 * pointer status, the palette strip and sliders, the brush, eraser and picker, and commands for
 * palettes, import, export, clear, flip and copy. Every data change runs inside an EditScope;
 * strokes and slider drags keep one open in strokeEdit_ or sliderEdit_ across many pointer events,
 * while single commands go through edit(). The scope calls beginStep, commitStep or rollBackStep
 * back on this page, and outermostEdit_ lets inner scopes join it, so history_ gets at most one
 * step per outermost scope. Painting grows touchedViewPart_, and renderChanges redraws only that
 * part unless a whole repaint is due.
 */
#include "pages/framework/editor_page.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "file/utf8_path.h"
#include "image/file_error.h"
#include "image/palette_file.h"
#include "image/picture_format.h"
#include "pages/exchange/export_file_name.h"
#include "pages/framework/grid_drawing.h"
#include "pages/exchange/picture_export.h"
#include "pages/document/settings.h"
#include "pages/user_interface.h"
#include "rom/backgrounds/backdrops.h"
#include "rom/exchange/open_rom_target.h"
#include "rom/exchange/raw_pair.h"

namespace {

constexpr const char* fixedPaletteMessage =
    "This picture is always drawn with colours of its own; its palette cannot be changed.";
// Opaque ARGB values for the strip's frames and hatching.
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t black = 0xFF000000u;

// Channel 0 is red, 1 green, anything else blue; moveSlider passes only 0 to 2.
uint8_t channelOf(RgbColor colour, int channel)
{
    switch (channel) {
    case 0: return colour.red;
    case 1: return colour.green;
    default: return colour.blue;
    }
}

void setChannel(RgbColor& colour, int channel, uint8_t value)
{
    switch (channel) {
    case 0: colour.red = value; break;
    case 1: colour.green = value; break;
    default: colour.blue = value; break;
    }
}

} // namespace

// Picture pixels the view cannot show at once. A 128-pixel-wide picture in a 400-pixel view with
// 8-pixel blocks shows 50, so the scroll may reach 78; a picture that fits gives 0.
int EditorPage::scrollMaxX() const
{
    return std::max(0, pictureWidth() - viewWidth() / blockSize());
}

int EditorPage::scrollMaxY() const
{
    return std::max(0, pictureHeight() - viewHeight() / blockSize());
}

void EditorPage::clampScroll()
{
    // The maximum can be 0, so the clamp also pulls the scroll back to 0 when the picture now
    // fits.
    scrollX_ = std::clamp(scrollX_, 0, scrollMaxX());
    scrollY_ = std::clamp(scrollY_, 0, scrollMaxY());
}

void EditorPage::takeStoredMagnification()
{
    // A stored value outside the allowed range is clamped and written back, so the setting and the
    // page agree.
    magnification_ = std::clamp(int(storedMagnification()), minMagnification, maxMagnification);
    storedMagnification() = uint8_t(magnification_);
    clampScroll();
}

void EditorPage::fitViewToPicture()
{
    resetSelectedColorIfBeyondPicture();
    clampScroll();
}

void EditorPage::resetSelectedColorIfBeyondPicture()
{
    // A colour the picture's depth cannot hold would paint indices its stored form
    // drops, and the sliders would edit a colour nobody sees.
    if (selectedColor_ >= colourCount())
        selectedColor_ = 0;
}

// The history goes first: destroying the open scopes then rolls them back, and rollBackStep
// returns at once when history_ is null.
EditorPage::~EditorPage()
{
    // A stroke or slider drag still open goes with the page and its data set: nothing
    // to restore, and the page's own parts are gone already.
    history_.reset();
    strokeEdit_.reset();
    sliderEdit_.reset();
}

void EditorPage::beginStep(EditScope& scope)
{
    // A scope made while outermostEdit_ is set joins this one instead of beginning a step.
    outermostEdit_ = &scope;
    if (history_)
        history_->begin();
}

void EditorPage::commitStep(const std::string& label)
{
    // Cleared before the history ends the step, so the next scope opens a step of its own.
    outermostEdit_ = nullptr;
    if (history_)
        history_->end(label);
    fitViewToPicture();
    // The step now exists: the window's title and Edit menu read it at the repaint.
    // The repaints that the edit's pixels asked for may have been shown already,
    // while the step was still open (a press shows before its release comes).
    invalidatePage();
}

void EditorPage::rollBackStep()
{
    outermostEdit_ = nullptr;
    if (!history_)
        return; // the page is going (see the destructor)
    history_->rollBack();
    fitViewToPicture();
    invalidatePage();
}

// Used by a joined scope's rollBack. outermostEdit_ stays set, so the outermost scope still ends
// the step later, by rolling it back again because wholeEditRolledBack_ is set.
void EditorPage::restoreEditStart()
{
    if (history_)
        history_->rollBack();
}

namespace {

// "Undo" alone, or "Undo Brush Stroke".
std::string menuText(const char* command, const std::string& stepLabel)
{
    // An empty label gives "Undo"; "Brush Stroke" gives "Undo Brush Stroke".
    return stepLabel.empty() ? std::string(command) : std::string(command) + " " + stepLabel;
}

} // namespace

std::string EditorPage::undoLabel() const
{
    return menuText("Undo", history_ ? history_->labelToUndo() : std::string());
}

std::string EditorPage::redoLabel() const
{
    return menuText("Redo", history_ ? history_->labelToRedo() : std::string());
}

bool EditorPage::isDirty() const
{
    // The history knows the state the file holds: an undo back to it is no change,
    // and an edit that changed nothing is no step and no change either.
    return history_ && !history_->atSavedState();
}

void EditorPage::romOpened()
{
    // Open strokes and drags are dropped after the clear; their scopes' rollBack then reaches a
    // history with no open step.
    ++romOpenings_;
    // The history goes first: a stroke or drag left open then ends with nothing to
    // restore, since the data set is the new file's.
    if (history_)
        history_->clear();
    lastStrokePoint_.reset();
    strokeEdit_.reset();
    sliderEdit_.reset();
}

void EditorPage::undo()
{
    stepThroughHistory(&PageHistory::undo);
}

void EditorPage::redo()
{
    stepThroughHistory(&PageHistory::redo);
}

// An open stroke or slider drag ends first, so it is a step of its own.
void EditorPage::stepThroughHistory(bool (PageHistory::*step)())
{
    releaseView();
    endSliderDrag();
    // While an outer scope is open, as inside edit's change, undo and redo do nothing, so no step
    // is taken back under a running edit.
    if (!history_ || outermostEdit_)
        return;
    (history_.get()->*step)();
    fitViewToPicture();
    invalidatePage();
}

void EditorPage::pressView(int viewX, int viewY)
{
    // Also resets lastStrokePoint_, so the new stroke's first point is painted on its own.
    releaseView(); // a stroke whose release never came ends here
    // The picker changes no data, so it opens no scope.
    if (tool_ != EditTool::Picker)
        strokeEdit_.emplace(*this, tool_ == EditTool::Eraser ? "Eraser Stroke" : "Brush Stroke");
    strokeTo(pictureX(viewX), pictureY(viewY));
}

void EditorPage::dragView(int viewX, int viewY)
{
    // Without a press there is no stroke to extend.
    if (!lastStrokePoint_)
        return;
    strokeTo(pictureX(viewX), pictureY(viewY));
}

void EditorPage::releaseView()
{
    // After commit the scope is closed, so its destructor's rollBack on reset does nothing.
    if (strokeEdit_) {
        strokeEdit_->commit();
        strokeEdit_.reset();
    }
    lastStrokePoint_.reset();
}

// A drag paints every pixel on the straight line from the last pointer position, so
// a fast mouse leaves no gaps.
void EditorPage::strokeTo(int px, int py)
{
    // The first point of a stroke, and every picker use, applies the tool to that single pixel.
    if (tool_ == EditTool::Picker || !lastStrokePoint_) {
        applyTool(px, py);
        lastStrokePoint_ = {px, py};
        return;
    }
    // Bresenham's line with one error term for both axes. From (0,0) to (3,1): dx 3, dy -1, error
    // 2; the loop paints (1,0), (2,1), (3,1). The start point was painted by the previous call and
    // is not painted again.
    auto [x, y] = *lastStrokePoint_;
    const int dx = std::abs(px - x);
    const int dy = -std::abs(py - y);
    const int stepX = x < px ? 1 : -1;
    const int stepY = y < py ? 1 : -1;
    int error = dx + dy;
    while (x != px || y != py) {
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
        applyTool(x, y);
    }
    lastStrokePoint_ = {px, py};
}

void EditorPage::applyTool(int px, int py)
{
    // Points outside the picture are skipped, but the stroke goes on, so a line that leaves and
    // comes back still paints its inside parts.
    const bool inside = px >= 0 && py >= 0 && px < pictureWidth() && py < pictureHeight();
    switch (tool_) {
    case EditTool::Brush:
    case EditTool::Eraser:
        if (inside) {
            // The eraser paints index 0.
            paintPixel(px, py, tool_ == EditTool::Brush ? uint8_t(selectedColor_) : uint8_t(0));
            pictureChanged();
            touchPicturePixel(px, py);
        }
        invalidateRecordedPart();
        return;
    case EditTool::Picker: {
        const IndexedImage& picture = viewPicture();
        // A pick outside the picture selects colour 0; inside, the picked index still goes through
        // the depth check below.
        selectedColor_ = (inside && picture.contains(px, py)) ? picture.pixel(px, py) : 0;
        resetSelectedColorIfBeyondPicture();
        break;
    }
    }
    invalidatePage();
}

// Marks the view area of one painted block for the next partial render. With block 8, scroll
// (10,0) and pixel (12,3), the rectangle runs from (16,24) to (25,33) before clipping.
void EditorPage::touchPicturePixel(int px, int py)
{
    const int block = blockSize();
    const int left = (px - scrollX_) * block;
    const int top = (py - scrollY_) * block;
    // One view pixel more each way: the grid line on the block's far edge.
    const ViewRect touched =
        ViewRect{left, top, left + block + 1, top + block + 1}.clippedTo(viewWidth(), viewHeight());
    if (!touched.empty())
        touchedViewPart_ = touchedViewPart_.united(touched);
}

void EditorPage::clickStrip(int stripX, int stripY)
{
    if (stripX < 0 || stripY < 0 || stripX > stripWidth || stripY > stripHeight)
        return;
    // Cells are stripWidth / colourCount wide: with a 256-wide strip and 16 colours, x 40 falls in
    // cell 2. max(1, …) keeps the divisor non-zero when there are no colours.
    const int cell = stripX / (stripWidth / std::max(1, colourCount()));
    // When the width does not divide evenly, the leftover pixels at the right end belong to no
    // colour.
    if (cell >= colourCount())
        return;
    selectedColor_ = cell;
    invalidatePage();
}

void EditorPage::selectTool(EditTool tool)
{
    tool_ = tool;
    invalidatePage();
}

void EditorPage::holdPicker()
{
    // A second hold while the picker is held keeps the tool remembered the first time.
    if (toolBeforeHeldPicker_)
        return;
    toolBeforeHeldPicker_ = tool_;
    selectTool(EditTool::Picker);
}

void EditorPage::releasePicker()
{
    if (!toolBeforeHeldPicker_)
        return;
    const EditTool before = *toolBeforeHeldPicker_;
    toolBeforeHeldPicker_.reset();
    selectTool(before);
}

void EditorPage::moveSlider(int channel, int position)
{
    // Colour 0 is never edited through the sliders; controls() disables them for it, and for a
    // fixed palette.
    if (selectedColor_ == 0 || !paletteEditable() || channel < 0 || channel > 2)
        return;
    RgbColor colour = paletteColour(selectedColor_);
    // A position of 0 to 31 gives a channel value of 0 to 248 in steps of 8: 31 gives 248.
    // controls() divides by 8 to return to the position.
    const uint8_t value = uint8_t(std::clamp(position, 0, 31) * 8);
    // A move that changes nothing opens no scope and makes no step.
    if (channelOf(colour, channel) == value)
        return;
    // The first real change of a drag opens the scope; every later move stores into the same scope
    // until endSliderDrag commits it as one step.
    if (!sliderEdit_)
        sliderEdit_.emplace(*this, "Change Palette Colour");
    setChannel(colour, channel, value);
    storePaletteColour(selectedColor_, colour);
    pictureChanged();
    invalidatePage();
}

void EditorPage::endSliderDrag()
{
    if (!sliderEdit_)
        return;
    sliderEdit_->commit();
    sliderEdit_.reset();
}

// Runs `change` inside one scope. If a scope is already open, this one joins it and the step
// carries the outer label.
void EditorPage::edit(const std::string& label, const std::function<void()>& change)
{
    EditScope scope(*this, label);
    change();
    pictureChanged();
    editFinished();
    scope.commit(); // asks for the repaint once the outermost scope ends
}

void EditorPage::clickTransparent()
{
    if (selectedColor_ == 0 || !paletteEditable())
        return;
    edit("Set Transparent Colour", [&] {
        makeTransparent(selectedColor_);
        // The selection goes back to 0 inside the edit, so undo restores the data and the view
        // keeps no index aimed at the changed entry.
        selectedColor_ = 0;
    });
}

bool EditorPage::importPalette(const std::string& path)
{
    if (!paletteEditable()) {
        context_.ui.tell(fixedPaletteMessage, MessageIcon::Warning);
        return false;
    }
    const PaletteLoad palette = ReadPaletteFile(path);
    if (!palette.ok()) {
        context_.ui.tell(palette.reason, MessageIcon::Warning);
        return false;
    }
    // An open slider drag ends first; otherwise the palette import would join the drag's scope and
    // share its step and label.
    endSliderDrag();
    edit("Import Palette", [&] {
        // A 256-colour file fills only the first 16 entries of a 16-colour picture; a shorter file
        // leaves the rest unchanged.
        const int taken = std::min(colourCount(), int(palette.colours.size()));
        for (int i = 0; i < taken; ++i)
            storePaletteColour(i, palette.colours[size_t(i)]);
    });
    return true;
}

bool EditorPage::exportPalette(const std::string& path)
{
    std::vector<RgbColor> colours;
    for (int i = 0; i < colourCount(); ++i)
        colours.push_back(paletteColour(i));
    // The extension is checked before the open-ROM check, and both before anything is written.
    if (!paletteKindForName(path)) {
        context_.ui.tell(path + " does not end in .pal, .gpl, .act, .hex or .bgr", MessageIcon::Error);
        return false;
    }
    if (refusedAsOpenRom(path))
        return false;
    if (!WritePaletteFile(colours, path)) {
        context_.ui.tell(errorWritingFile(path), MessageIcon::Error);
        return false;
    }
    return true;
}

ImportRequest EditorPage::pictureImportRequest(const std::string& title,
                                               const std::vector<ImportRequest::Filter>& ownFilters) const
{
    ImportRequest request;
    request.title = title;
    request.startFolder = dialogFolder(FileDialogKind::ImportPicture);
    std::string shownPatterns = pictureFormatPatterns();
    // Only the shown text changes: "*.png;*.bmp" is shown as "*.png, *.bmp", while the filter
    // keeps the semicolons.
    for (size_t at = shownPatterns.find(';'); at != std::string::npos; at = shownPatterns.find(';', at))
        shownPatterns.replace(at, 1, ", ");
    request.filters = {{"Supported images formats (" + shownPatterns + ")", pictureFormatPatterns()}};
    for (const ImportRequest::Filter& own : ownFilters)
        request.filters.push_back(own);
    request.filters.push_back({"All files (*.*)", "*.*"});
    return request;
}

void EditorPage::importFile()
{
    const auto handler = importHandler();
    context_.ui.runImportDialog(pictureImportRequest(importTitle(), texts_.ownImportFilters), *handler);
}

bool EditorPage::refusedAsOpenRom(const std::string& target) const
{
    // With no ROM path function, an empty path is passed.
    const std::string refusal = openRomTargetRefusal(target, context_.romPath ? context_.romPath() : std::string());
    if (!refusal.empty())
        context_.ui.tell(refusal, MessageIcon::Error);
    return !refusal.empty();
}

std::string EditorPage::dialogFolder(FileDialogKind kind) const
{
    return context_.settings.dialogFolder(kind, context_.romPath ? context_.romPath() : std::string());
}

std::unique_ptr<ImportHandler> EditorPage::importHandler(const std::string& stepLabel)
{
    // Only the import dialog remembers the folder; paste and link handlers pass false.
    return pictureImportHandler(entryImportRules(stepLabel), context_.ui, true);
}

std::unique_ptr<ImportHandler> EditorPage::pasteHandler()
{
    return pictureImportHandler(entryImportRules(pasteLabel), context_.ui, false);
}

std::unique_ptr<ImportHandler> EditorPage::linkImportHandler(UserInterface& teller)
{
    PictureImport::Rules rules = entryImportRules(externalEditLabel);
    rules.refusalsAsLabels = true; // told on the link's status line
    return pictureImportHandler(std::move(rules), teller, false);
}

PictureImport::Rules EditorPage::entryImportRules(const std::string& stepLabel)
{
    PictureImport::Rules rules = importRules();
    // The label is captured by value because the rules outlive this call; the page must outlive
    // the handler that holds them.
    rules.take = [this, stepLabel](const IndexedImage& picture) { importPicture(picture, stepLabel); };
    return rules;
}

std::unique_ptr<ImportHandler> EditorPage::pictureImportHandler(PictureImport::Rules rules)
{
    return pictureImportHandler(std::move(rules), context_.ui, true);
}

std::unique_ptr<ImportHandler> EditorPage::pictureImportHandler(PictureImport::Rules rules, UserInterface& teller,
                                                                bool remembersFolder)
{
    rules.settings = &context_.settings;
    // `accepted` is set only when remembersFolder is true, so paste and link handlers leave the
    // dialog folder as it was.
    if (remembersFolder) {
        rules.accepted = [this](const std::string& path) {
            context_.settings.rememberDialogFolder(FileDialogKind::ImportPicture, path);
        };
    }
    return std::make_unique<PictureImport>(std::move(rules), context_.backdrops, teller);
}

void EditorPage::importPicture(const IndexedImage& picture, const std::string& stepLabel)
{
    edit(stepLabel, [&] { shownKindPictures()->takePicture(shownPictureId().index, picture); });
}

void EditorPage::exportFile()
{
    // The whole path the export will write, in the folder exports went to last.
    std::string path = fileInFolder(dialogFolder(FileDialogKind::ExportPicture), exportName() + ".png");
    // PNG is the dialog's starting type, matching the starting name.
    ExportFileType type = ExportFileType::Png;
    if (!context_.ui.showExportDialog(texts_.exportTitle, path, type, texts_.offersRawExport))
        return;
    // The target may differ from the name and type the dialog returned; the code below uses only
    // the target.
    const ExportTarget target = exportTargetFor(path, type, texts_.offersRawExport);
    const bool rawPair = target.type == ExportFileType::Bin;
    // A raw pair writes a second file for the palette, so that name is checked against the open
    // ROM as well.
    if (refusedAsOpenRom(target.path) || (rawPair && refusedAsOpenRom(raw_pair::paletteFileName(target.path))))
        return;
    // The folder is remembered once both names pass, before anything is written.
    context_.settings.rememberDialogFolder(FileDialogKind::ExportPicture, target.path);
    if (rawPair) {
        exportRaw(target.path);
        return;
    }
    const IndexedImage picture = exportedPicture();
    exportPicture(context_.ui, picture, target.path, target.type, picture.width, picture.height);
}

void EditorPage::clear()
{
    // Clearing asks first; Cancel leaves the entry unchanged.
    if (!context_.ui.askOkCancel(clearQuestion()))
        return;
    edit("Clear Image", [&] { shownKindPictures()->clear(shownPictureId().index); });
}

void EditorPage::flip(FlipDirection direction)
{
    edit(direction == FlipDirection::Vertical ? "Flip Vertical" : "Flip Horizontal",
         [&] { shownKindPictures()->flip(shownPictureId().index, direction); });
}

void EditorPage::copy()
{
    const std::optional<CopyPart> part = askCopyPart();
    if (!part)
        return;
    const std::vector<std::string> sources = copySourceNames();
    const auto source = context_.ui.chooseCopySource(texts_.copyTitle, sources);
    // A cancelled choice or an index outside the listed names copies nothing.
    if (!source || *source < 0 || *source >= int(sources.size()))
        return;
    edit(*part == CopyPart::SelectedSprite ? "Copy Sprite" : "Copy Image", [&] {
        // A negative source copies nothing, yet the scope still commits; by the rule above, an
        // edit that changed nothing makes no step.
        if (const int from = copySource(*source); from >= 0)
            shownKindPictures()->copy(shownPictureId().index, from, copiedPicture(*part));
    });
}

std::vector<std::string> EditorPage::paletteNames() const
{
    std::vector<std::string> names;
    // Names are numbered from 0: "Palette #0", "Palette #1", and so on.
    for (int p = 0; p < paletteCount(); ++p)
        names.push_back("Palette #" + std::to_string(p));
    return names;
}

void EditorPage::setMagnification(int magnification)
{
    magnification_ = std::clamp(magnification, minMagnification, maxMagnification);
    storedMagnification() = uint8_t(magnification_);
    clampScroll();
    invalidatePage();
}

void EditorPage::zoomAt(int viewX, int viewY, int magnification)
{
    // Clamped before comparing, so a step past either end of the range is ignored.
    const int wanted = std::clamp(magnification, minMagnification, maxMagnification);
    if (wanted == magnification_)
        return;
    const int px = pictureX(viewX);
    const int py = pictureY(viewY);
    magnification_ = wanted;
    storedMagnification() = uint8_t(magnification_);
    // Keeps the picture pixel under the pointer where it was in the view: pixel 35 at view x 100
    // with new 8-pixel blocks gives scroll 35 - 12 = 23.
    scrollX_ = px - viewX / blockSize();
    scrollY_ = py - viewY / blockSize();
    clampScroll();
    invalidatePage();
}

void EditorPage::zoomStep(int steps)
{
    // Zooms about the view's centre.
    zoomAt(viewWidth() / 2, viewHeight() / 2, magnification_ + steps);
}

void EditorPage::fitPicture()
{
    const int width = std::max(1, pictureWidth());
    const int height = std::max(1, pictureHeight());
    int fitted = minMagnification;
    // Grows while one more step still fits the whole picture. A 64×64 picture in a 400×300 view at
    // scale 1 stops at 4, since 5 × 64 = 320 exceeds 300.
    while (fitted < maxMagnification && blockSizeFor(fitted + 1) * width <= viewWidth() &&
           blockSizeFor(fitted + 1) * height <= viewHeight())
        ++fitted;
    magnification_ = fitted;
    storedMagnification() = uint8_t(magnification_);
    scrollX_ = 0;
    scrollY_ = 0;
    clampScroll();
    invalidatePage();
}

void EditorPage::pan(int dx, int dy)
{
    // Dragging the picture right shows what lies left of it: the scroll goes back.
    panRemainderX_ += dx;
    // Movement below one block is kept, so slow drags still add up. With 8-pixel blocks, dx 5 and
    // then 5 makes one step and keeps 2; division truncates toward zero, so -10 gives -1 step and
    // keeps -2.
    panRemainderY_ += dy;
    const int block = blockSize();
    const int stepsX = panRemainderX_ / block;
    const int stepsY = panRemainderY_ / block;
    panRemainderX_ -= stepsX * block;
    panRemainderY_ -= stepsY * block;
    if (stepsX == 0 && stepsY == 0)
        return;
    scrollX_ -= stepsX;
    scrollY_ -= stepsY;
    clampScroll();
    invalidatePage();
}

int EditorPage::blockSizeFor(int magnification) const
{
    // Magnification times device scale, rounded, at least 1: 3 at scale 1.5 gives 5, since lround
    // rounds halves away from zero.
    return std::max(1, int(std::lround(magnification * deviceScale_)));
}

void EditorPage::setDeviceScale(double scale)
{
    // The scale is clamped to 1 to 4; an unchanged scale causes no repaint.
    scale = std::clamp(scale, 1.0, 4.0);
    if (scale == deviceScale_)
        return;
    deviceScale_ = scale;
    clampScroll();
    invalidatePage();
}

void EditorPage::setViewSize(int width, int height)
{
    // The view is never smaller than 16×16.
    width = std::max(16, width);
    height = std::max(16, height);
    if (width == view_.width && height == view_.height)
        return;
    // A new surface replaces the old one, so the next render has to draw the whole view.
    view_ = Surface(width, height);
    clampScroll();
    invalidatePage();
}

void EditorPage::scroll(bool horizontal, ViewScroll request, int position)
{
    int& current = horizontal ? scrollX_ : scrollY_;
    switch (request) {
    // A page step moves 10 picture pixels; every request is clamped afterwards.
    case ViewScroll::LineBack: current -= 1; break;
    case ViewScroll::LineForward: current += 1; break;
    case ViewScroll::PageBack: current -= 10; break;
    case ViewScroll::PageForward: current += 10; break;
    case ViewScroll::ToPosition: current = position; break;
    }
    clampScroll();
    invalidatePage();
}

std::string EditorPage::pointerStatus(int viewX, int viewY) const
{
    if (viewX < 0 || viewY < 0 || viewX >= viewWidth() || viewY >= viewHeight())
        return {};
    const int px = pictureX(viewX);
    const int py = pictureY(viewY);
    const IndexedImage& picture = viewPicture();
    // Positions past the picture's right or bottom edge show no status.
    if (px >= pictureWidth() || py >= pictureHeight() || !picture.contains(px, py))
        return {};
    return "x " + std::to_string(px) + ", y " + std::to_string(py) + ": colour " +
           std::to_string(picture.pixel(px, py));
}

void EditorPage::render()
{
    renderPart(true);
}

void EditorPage::renderChanges()
{
    // The whole view is redrawn only when takeWholeRepaint reports a pending request; otherwise
    // only the touched part is drawn.
    renderPart(takeWholeRepaint());
}

void EditorPage::renderPart(bool whole)
{
    ++renderCount_;
    // Also called for whole renders, so a pending whole-repaint request is taken here as well.
    if (whole)
        takeWholeRepaint();
    renderPreview(preview_);
    const ViewRect part = whole ? ViewRect{0, 0, viewWidth(), viewHeight()} : touchedViewPart_;
    // The touched part is used up by this render; renderedViewPart_ keeps what was drawn.
    touchedViewPart_ = {};
    renderedViewPart_ = part;
    if (!part.empty()) {
        viewPicture().DrawMagnified(uint8_t(blockSize()), view_, scrollX_, scrollY_,
                                    &context_.backdrops.largeBackdrop, viewWidth(), viewHeight(), part.left, part.top,
                                    part.right, part.bottom);
        drawGrid(part);
    }
    // The strip is redrawn only with the whole view, not after single painted pixels.
    if (whole)
        drawStrip();
}

void EditorPage::drawGrid(const ViewRect& clip)
{
    const Settings& settings = context_.settings;
    // Grid 0 is off, 1 draws a line around each pixel, 2 draws tile lines, and none is drawn below
    // gridMinMag.
    if (settings.grid == 0 || magnification_ < settings.gridMinMag)
        return;
    const int block = blockSize();
    // The grid stops where the picture ends when the picture is smaller than the view.
    const int extentX = std::min(block * pictureWidth(), viewWidth());
    const int extentY = std::min(block * pictureHeight(), viewHeight());
    if (settings.grid == 1)
        drawPixelGrid(view_, block, extentX, extentY, clip);
    else if (settings.grid == 2)
        drawTileGrid(view_, block, scrollX_, scrollY_, extentX, extentY, clip);
}

void EditorPage::drawStrip()
{
    std::fill(strip_.pixels.begin(), strip_.pixels.end(), 0xFFF0F0F0u);
    const int count = colourCount();
    if (count <= 0)
        return;
    // Each colour gets an equal cell; the selected colour is framed white and the others black.
    const int cellWidth = stripWidth / count;
    for (int c = 0; c < count; ++c) {
        const uint32_t frame = c == selectedColor_ ? white : black;
        const uint32_t fill = paletteColour(c).toArgb();
        const int left = c * cellWidth;
        const int right = left + cellWidth - 1;
        const bool marked = colourMarked(c);
        for (int y = 0; y < stripHeight; ++y) {
            uint32_t* row = strip_.row(y);
            const bool edgeRow = y == 0 || y == stripHeight - 1;
            // A marked colour's foot is hatched black and white.
            const bool hatchRow = marked && y >= stripHeight - 7 && !edgeRow;
            for (int x = left; x <= right; ++x)
                row[x] = (edgeRow || x == left || x == right) ? frame
                         : hatchRow                          ? (((x + y) / 2) % 2 ? black : white)
                                                             : fill;
        }
    }
}

PageControls EditorPage::controls() const
{
    PageControls shown;
    const RgbColor colour = paletteColour(selectedColor_);
    // The inverse of moveSlider: a channel of 248 shows as position 31.
    shown.sliders = {colour.red / 8, colour.green / 8, colour.blue / 8};
    shown.colourControlsEnabled = selectedColor_ != 0 && paletteEditable();
    shown.transparentChecked = transparentShownChecked();
    shown.tool = tool_;
    shown.selectedColor = selectedColor_;
    shown.magnification = magnification_;
    shown.magnificationLabel = "magnification: x" + std::to_string(magnification_);
    shown.scrollX = scrollX_;
    shown.scrollY = scrollY_;
    shown.scrollMaxX = scrollMaxX();
    shown.scrollMaxY = scrollMaxY();
    return shown;
}

std::unique_ptr<KindPictures> EditorPage::shownKindPictures()
{
    // Resolves the shown entry's kind to its picture set in the page's data; each call builds a
    // new object.
    return editedKindPictures(shownPictureId().kind, setsOf(data_));
}

void EditorPage::storePaletteColour(int index, RgbColor colour)
{
    // Palette writes go to the shown entry's picture through its kind's set.
    shownKindPictures()->storeColour(shownPictureId().index, index, colour);
}
