#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/indexed_image.h"
#include "image/rgb_color.h"
#include "image/surface.h"
#include "pages/framework/copy_part.h"
#include "pages/framework/edit_scope.h"
#include "pages/framework/edit_tool.h"
#include "pages/document/file_dialog_kind.h"
#include "pages/exchange/import_handler.h"
#include "pages/exchange/import_request.h"
#include "pages/framework/page_context.h"
#include "pages/framework/page_controls.h"
#include "pages/framework/page_history.h"
#include "pages/framework/page_texts.h"
#include "pages/exchange/picture_import.h"
#include "pages/framework/scroll_request.h"
#include "pages/document/tab.h"
#include "pages/framework/view_rect.h"
#include "rom/exchange/kind_pictures.h"

// The editing mechanics every page shares: the 1:1 preview and the magnified view
// over the backdrops, the grid, the palette strip, the three tools in the view, the
// colour sliders, Transparent, scrolling and magnification, and the verbs Import,
// Export, Clear, Flip and Copy. A page supplies its picture, its palette, the
// data-set operations behind them and, once, the words its verbs use (PageTexts).
//
// View and strip coordinates are pixels from the top-left corner of the 256x256 view
// and the 288x30 strip. Every operation that changes the data set runs inside an
// EditScope named for the Edit menu, so the history makes each one a step.
class EditorPage : public Tab {
public:
    // The view's size in the window's smallest size; a larger window gives it more.
    static constexpr int viewSize = 256;
    static constexpr int stripWidth = 288;
    static constexpr int stripHeight = 30;
    static constexpr int minMagnification = 1;
    static constexpr int maxMagnification = 32;

    EditorPage(PageContext context, PageTexts texts, GameData& data)
        : context_(context), texts_(std::move(texts)), data_(data)
    {
    }
    ~EditorPage() override;

    // The widget's calls.
    void pressView(int viewX, int viewY);
    void dragView(int viewX, int viewY);
    void releaseView();
    void clickStrip(int stripX, int stripY);
    void selectTool(EditTool tool);
    // While Alt is held the picker is the tool; on release the tool before it again.
    void holdPicker();
    void releasePicker();
    // channel 0 red, 1 green, 2 blue; position 0..31. A drag is one edit from the
    // first move that changes the colour to endSliderDrag.
    void moveSlider(int channel, int position);
    void endSliderDrag();
    void clickTransparent();
    void setMagnification(int magnification);
    // Zooms to `magnification` keeping the picture pixel under view point (viewX,
    // viewY) where it is (as near as whole picture pixels allow).
    void zoomAt(int viewX, int viewY, int magnification);
    // One step in or out about the view's centre (Ctrl+plus, Ctrl+minus).
    void zoomStep(int steps);
    // The largest magnification that shows the whole picture, scrolled to its corner.
    void fitPicture();
    // Moves the picture with the pointer by (dx, dy) view pixels (Space+drag, the
    // middle button); parts of a picture pixel are kept for the next move.
    void pan(int dx, int dy);
    void scroll(bool horizontal, ViewScroll request, int position = 0);
    // The magnified view's size in view pixels (at least 16 each way); the window
    // gives it all the room it has.
    void setViewSize(int width, int height);
    int viewWidth() const { return view_.width; }
    int viewHeight() const { return view_.height; }
    // "x 12, y 40: colour 3" for the picture pixel under a view point, or empty
    // outside the picture.
    std::string pointerStatus(int viewX, int viewY) const;

    // Undo and redo of whole edits; each shows the entry the edit was made on.
    void undo();
    void redo();
    bool canUndo() const { return history_ && history_->canUndo(); }
    bool canRedo() const { return history_ && history_->canRedo(); }
    // The Edit menu's entries: "Undo Brush Stroke", "Redo Import Picture", or plain
    // "Undo" and "Redo" when there is nothing to step through.
    std::string undoLabel() const;
    std::string redoLabel() const;
    const PageHistory* history() const { return history_.get(); }

    // The verbs. Import opens the import dialog; even a cancelled one marks the page
    // changed, as it always has. Clear asks first. Copy asks for the entry to copy
    // from (the character page first asks how much); a cancelled copy dialog marks
    // the page changed too.
    void importFile() override;
    void exportFile() override;
    void clear() override;
    void flip(FlipDirection direction) override;
    void copy();
    // The label of the step an imported picture makes, and of the other ways in.
    static constexpr const char* importLabel = "Import Picture";
    static constexpr const char* pasteLabel = "Paste Picture";
    static constexpr const char* externalEditLabel = "External Edit";
    static constexpr const char* importAllLabel = "Import All";
    // The import dialog's behaviour for this page, also used without a dialog (a
    // picture pasted from the clipboard or dropped on the page is imported through
    // it); an accepted picture is a step named `stepLabel`.
    std::unique_ptr<ImportHandler> importHandler(const std::string& stepLabel = importLabel);
    // The same import for the live link's work file: what it tells (a refusal and its
    // reason) goes to `teller`, and the work folder is not remembered as the import
    // dialog's folder.
    std::unique_ptr<ImportHandler> linkImportHandler(UserInterface& teller);
    // The import of a picture pasted from the clipboard: a step named "Paste Picture";
    // the passing folder the picture was put in is not remembered as the import
    // dialog's folder.
    std::unique_ptr<ImportHandler> pasteHandler();
    // Takes an accepted picture into the shown entry, as one edit named `stepLabel`.
    void importPicture(const IndexedImage& picture, const std::string& stepLabel = importLabel);
    // After the page's data set was restored or replaced by a step not made on the
    // page (an undo of another page's step, File > Import All): the view fitted to
    // the picture shown now and drawn again.
    virtual void showRestoredData()
    {
        fitViewToPicture();
        invalidatePage();
    }
    // Whoever shows the pages brings this one to the front when asked: an undo or redo
    // of a step made on it shows it, whichever page was shown.
    void setFrontRequest(std::function<void()> request) { frontRequest_ = std::move(request); }
    // The picture Export writes and Edit > Copy picture puts on the clipboard.
    virtual IndexedImage exportedPicture() const = 0;
    // The shown entry's kind and number for a file name ("monster-012", "portrait-03"):
    // the live link's work file is named after it, and ends when it changes.
    virtual std::string linkName() const = 0;
    // How many ROMs were opened while this page existed: another ROM, even the same
    // file read again, replaces the entry a link was made on.
    int romOpenings() const { return romOpenings_; }
    // "Palette #0", "Palette #1", ... for the page's palette list.
    std::vector<std::string> paletteNames() const;

    // Image > Import Palette: the file's colours (recognised by content, on the game's
    // steps) replace the picture's colours from colour 0 on, as many as the picture
    // has, in one edit; every picture sharing the palette shows them, as with the
    // sliders. A refused file, or a palette the page may not change, is told with the
    // reason and changes nothing. True when the colours were taken.
    bool importPalette(const std::string& path);
    // Image > Export Palette: the picture's colours as the palette kind the name's
    // extension picks (.pal, .gpl, .act, .hex, .bgr); a failure is told. True when
    // the file was written.
    bool exportPalette(const std::string& path);

    // The page's list of entries, as the gallery shows it: how many, the picture of
    // each, the one shown, and showing another.
    virtual int listedCount() const = 0;
    virtual PictureId listedPicture(int item) const = 0;
    virtual int listedItem() const = 0;
    virtual void showListed(int item) = 0;
    bool isDirty() const override;
    const PageTexts& texts() const { return texts_; }
    void romOpened() override;

    // Renders preview, view (with the grid) and strip as the page shows them now; it
    // changes no state.
    void render();
    // The same, but after brush steps alone only the view pixels they touched are
    // drawn again (renderedViewPart says which); anything else makes it a whole render.
    void renderChanges();
    // The part of the view the last render redrew: all of it, or the pixels a brush
    // step touched.
    const ViewRect& renderedViewPart() const { return renderedViewPart_; }
    // For measuring: how many renders the page has made.
    int renderCount() const { return renderCount_; }
    const Surface& previewSurface() const { return preview_; }
    const Surface& viewSurface() const { return view_; }
    const Surface& stripSurface() const { return strip_; }
    PageControls controls() const;

    EditTool tool() const { return tool_; }
    int selectedColor() const { return selectedColor_; }
    int magnification() const { return magnification_; }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    int scrollMaxX() const;
    int scrollMaxY() const;
    // The picture pixel under a view point (may lie outside the picture).
    int pictureX(int viewX) const { return viewX / blockSize() + scrollX_; }
    int pictureY(int viewY) const { return viewY / blockSize() + scrollY_; }
    // View pixels are device pixels: on a screen of device pixel ratio 1.5 the view has
    // 1.5 times as many each way, and a picture pixel is a whole block of them,
    // magnification x ratio rounded (x4 shows blocks of 6), so nothing is smoothed and
    // grid lines are one device pixel wide.
    void setDeviceScale(double scale);
    double deviceScale() const { return deviceScale_; }
    int blockSize() const { return blockSizeFor(magnification_); }

protected:
    // The import file dialog for pictures: the picture types, the page's own, all files.
    ImportRequest pictureImportRequest(const std::string& title,
                                       const std::vector<ImportRequest::Filter>& ownFilters) const;
    // The dialog's preview and accept with these rules and the remembered colour order;
    // an accepted file's folder is where the next import starts.
    std::unique_ptr<ImportHandler> pictureImportHandler(PictureImport::Rules rules);
    // Where a file dialog of this kind starts (see Settings::dialogFolder).
    std::string dialogFolder(FileDialogKind kind) const;
    // True, after telling the user, when an export's file is the open ROM.
    bool refusedAsOpenRom(const std::string& target) const;
    // The page's picture in the magnified view and its size.
    virtual const IndexedImage& viewPicture() const = 0;
    virtual int pictureWidth() const { return viewPicture().width; }
    virtual int pictureHeight() const { return viewPicture().height; }
    // Colours the strip shows and the brush may paint.
    virtual int colourCount() const = 0;
    virtual RgbColor paletteColour(int index) const = 0;
    virtual void paintPixel(int x, int y, uint8_t index) = 0;
    virtual void makeTransparent(int index) = 0;
    // Whether the sliders and Transparent may change the palette at all.
    virtual bool paletteEditable() const { return true; }
    // Strip cells drawn hatched at their foot: colours the game does not show everywhere.
    virtual bool colourMarked(int) const { return false; }
    // The Transparent box is checked while the transparent colour is selected.
    virtual bool transparentShownChecked() const { return selectedColor_ == 0; }
    virtual uint8_t& storedMagnification() = 0;
    virtual void renderPreview(Surface& preview) = 0;
    // After every change of the picture or its palette (the monster page stores the
    // picture into its slot again).
    virtual void pictureChanged() {}
    // After a whole edit: what the page brings in line besides the picture (pictures
    // of other entries drawn with a palette the edit changed).
    virtual void editFinished() {}
    // One step of the history named `label`: the change, then pictureChanged and
    // editFinished.
    void edit(const std::string& label, const std::function<void()>& change);

    // What the verbs need of a page besides its texts. Import: the dialog's title
    // (the record's unless it names the shown entry) and the preview's rules (limits,
    // labels, a file taken in another form); the shared part adds taking the picture
    // with takePicture and the colour-order option.
    virtual std::string importTitle() const { return texts_.importTitle; }
    virtual PictureImport::Rules importRules() = 0;
    // Export: the file name the dialog offers, without extension, and the raw pair
    // written by a page whose texts offer it.
    virtual std::string exportName() const = 0;
    virtual void exportRaw(const std::string&) {}
    // Clear: the question asked before it (the record's unless it names the shown
    // entry).
    virtual std::string clearQuestion() const { return texts_.clearQuestion; }
    // Copy: the entries the dialog lists, how much to copy (asked before the entry;
    // nothing when the user cancelled), the entry of the set list item `item` names
    // (-1 for none) and the picture of the entry a copy of `part` takes.
    virtual std::vector<std::string> copySourceNames() const = 0;
    virtual std::optional<CopyPart> askCopyPart() { return CopyPart::Whole; }
    virtual int copySource(int item) const { return item; }
    virtual int copiedPicture(CopyPart) const { return KindPictures::allPictures; }
    // The picture the page shows, numbered as its kind numbers it. Import, the colour
    // sliders, Clear, Flip, Copy and Save change the data set through its kind.
    virtual PictureId shownPictureId() const = 0;
    std::unique_ptr<KindPictures> shownKindPictures();
    // Stores one colour into the data set's palette table and shows it everywhere.
    void storePaletteColour(int index, RgbColor colour);
    // How many palettes the palette list offers.
    virtual int paletteCount() const = 0;

    // An undo or redo showed the focus of a step made on this page again.
    void stepShown()
    {
        showRestoredData();
        if (frontRequest_)
            frontRequest_();
    }
    // The page's view of the document's history; set by each page's constructor.
    void setHistory(std::unique_ptr<PageHistory> history) { history_ = std::move(history); }
    // The data set changed outside an edit without being a step (see PageHistory::rebase).
    void rebaseHistory()
    {
        if (history_)
            history_->rebase();
    }

    void applyTool(int px, int py);
    // Brings the selected colour and the scroll position inside the picture shown now;
    // every operation that may show another picture, or change its size or depth,
    // calls it, so the control record is right without a render.
    void fitViewToPicture();
    void resetSelectedColorIfBeyondPicture();
    void takeStoredMagnification();
    void clampScroll();

    PageContext context_;
    const PageTexts texts_;
    GameData& data_;
    int selectedColor_ = 0;
    EditTool tool_ = EditTool::Brush;
    int magnification_ = 4;
    double deviceScale_ = 1.0;
    int scrollX_ = 0;
    int scrollY_ = 0;

private:
    friend class EditScope;
    // What an outermost EditScope does to the page and its history. A commit that
    // changed nothing makes no step but still marks the page changed.
    void beginStep(EditScope& scope);
    void commitStep(const std::string& label);
    void rollBackStep();
    // A joined scope rolled back: the data set as the outermost scope found it.
    void restoreEditStart();
    // Import's rules for the shown entry, taking the picture as one edit.
    PictureImport::Rules entryImportRules(const std::string& stepLabel);
    // The import with these rules, telling `teller`; remembersFolder: an accepted
    // file's folder is where the next import dialog starts.
    std::unique_ptr<ImportHandler> pictureImportHandler(PictureImport::Rules rules, UserInterface& teller,
                                                        bool remembersFolder);
    void stepThroughHistory(bool (PageHistory::*step)());
    void renderPart(bool whole);
    int blockSizeFor(int magnification) const;
    void drawGrid(const ViewRect& clip);
    // Records the view pixels showing picture pixel (px, py) for the next render.
    void touchPicturePixel(int px, int py);
    void drawStrip();
    void strokeTo(int px, int py);

    Surface view_{viewSize, viewSize};
    Surface strip_{stripWidth, stripHeight};
    Surface preview_;
    std::optional<std::pair<int, int>> lastStrokePoint_;
    // View pixels of a pan not yet a whole picture pixel.
    int panRemainderX_ = 0;
    int panRemainderY_ = 0;
    std::optional<EditTool> toolBeforeHeldPicker_;
    // View pixels changed since the last render, when nothing else changed.
    ViewRect touchedViewPart_;
    ViewRect renderedViewPart_;
    int renderCount_ = 0;
    int romOpenings_ = 0;
    std::unique_ptr<PageHistory> history_;
    std::function<void()> frontRequest_;
    // The outermost open scope, which makes the step; null between edits.
    EditScope* outermostEdit_ = nullptr;
    // Open while the stroke of a painting tool (the pointer is down) and a slider
    // drag last.
    std::optional<EditScope> strokeEdit_;
    std::optional<EditScope> sliderEdit_;

protected:
    Surface& previewTarget() { return preview_; }
};
