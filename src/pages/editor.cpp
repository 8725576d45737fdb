/*
 * Connects the editor's parts and carries out the menu commands on whichever page is current. The
 * constructor builds the three pages over the shared settings, backdrops and game data, maps the
 * tabs onto them, and then passes the pages to the ROM document and the folder exchange. Most
 * commands check romLoaded before forwarding to currentPage_. Commands that can change the shown
 * entry then call followLink, so the external editor link ends once its entry is out of view. The
 * status line chooses among the last export's note, the link's status, the Character page's note
 * and the document's layout note.
 */
#include "pages/editor.h"

#include <algorithm>
#include <filesystem>

#include "image/file_extension.h"
#include "pages/document/settings_store.h"
#include "pages/user_interface.h"

Editor::Editor(UserInterface& ui) : ui_(ui)
{
    // The ROM path getter reads document_ only when called, because document_ is built after the
    // pages and is null until then, when the getter returns empty.
    const PageContext context{settings_, *backdrops_, ui_,
                              [this] { return document_ ? document_->romPath() : std::string(); }};
    monsterPage_ = std::make_unique<MonsterPage>(context, game_);
    portraitPage_ = std::make_unique<PortraitPage>(context, game_);
    characterPage_ = std::make_unique<CharacterPage>(context, game_);
    // An undo or redo shows the page its step was made on.
    for (EditorPage* page : std::initializer_list<EditorPage*>{monsterPage_.get(), portraitPage_.get(), characterPage_.get()})
        page->setFrontRequest([this, page] { bringToFront(*page); });
    // Two slots point at the monster page because it serves both monster tabs; pageFor and
    // currentTab depend on this layout.
    tabPages_ = {monsterPage_.get(), monsterPage_.get(), portraitPage_.get(), characterPage_.get()};
    // Monsters stays current until loadSettings switches, so currentPage_ is not null once
    // construction ends.
    currentPage_ = monsterPage_.get();
    // The shell lets the document ask for and change the current tab and page through Editor.
    RomDocument::Shell shell{[this] { return currentTab(); }, [this](PictureKind tab) { switchPage(tab); },
                             [this] { return currentPage(); }};
    document_ = std::make_unique<RomDocument>(
        ui_, settings_, *backdrops_, game_,
        RomDocument::Pages{monsterPage_.get(), portraitPage_.get(), characterPage_.get()}, std::move(shell));
    folders_ = std::make_unique<FolderExchange>(ui_, settings_, game_, *document_,
                                                FolderExchange::Pages{*monsterPage_, *portraitPage_, *characterPage_});
}

void Editor::loadSettings(SettingsStore& store)
{
    settings_.load(store);
    // pictureKindAt gives nothing for a number that names no tab, such as a stored 9, and Monsters
    // is used then.
    switchPage(pictureKindAt(settings_.tab).value_or(PictureKind::Monster));
}

void Editor::saveSettings(SettingsStore& store, int windowX, int windowY)
{
    settings_.xPos = windowX;
    settings_.yPos = windowY;
    // Before the first ROM no tab was shown: the stored number stays as it was read.
    if (romLoaded())
        settings_.tab = int(currentTab());
    settings_.save(store);
}

void Editor::toggleGrid()
{
    settings_.toggleGrid();
    // Other pages show the new grid when switchPage makes them current, since it invalidates the
    // page it shows.
    if (currentPage_)
        currentPage_->invalidatePage();
}

PictureKind Editor::currentTab() const
{
    // Only the monster page's own state tells Monsters from Espers; the find below would always
    // give its first slot.
    if (currentPage_ == monsterPage_.get())
        return monsterPage_->tab();
    const auto shown = std::find(tabPages_.begin(), tabPages_.end(), currentPage_);
    // The page's slot in tabPages_ indexes pictureKinds, so currentPage_ must be one of the slots.
    return pictureKinds[size_t(shown - tabPages_.begin())].kind;
}

void Editor::switchPage(PictureKind tab)
{
    currentPage_ = &pageFor(tab);
    // Both monster tabs refill the list with their own entries on every switch.
    if (currentPage_ == monsterPage_.get())
        monsterPage_->showTab(tab);
    // The switch may hide the linked entry, so the link is ended before the page repaints.
    followLink();
    currentPage_->invalidatePage();
}

void Editor::bringToFront(EditorPage& page)
{
    // The page shows the step's entry already (the monster page its tab too): only
    // which page is current changes, without refilling its list.
    if (currentPage_ == &page)
        return;
    currentPage_ = &page;
    followLink();
    page.invalidatePage();
}

void Editor::importPicture()
{
    if (romLoaded())
        currentPage_->importFile();
}

bool Editor::canImportFrame() const
{
    // Frame import and animation export both use this check, so both work only on the Character
    // page with a ROM open.
    return romLoaded() && currentPage_ == characterPage_.get();
}

void Editor::importFrame()
{
    if (canImportFrame())
        characterPage_->importFrame();
}

void Editor::exportAnimation()
{
    if (canImportFrame())
        noteDone(characterPage_->exportAnimation());
}

void Editor::noteDone(std::string note)
{
    doneNote_ = std::move(note);
    // Records the link's status at this moment, so statusLine can tell when the link has said
    // something newer.
    linkStatusAtNote_ = linkStatus();
}

std::string Editor::statusLine() const
{
    const std::string link = linkStatus();
    // An export note stays while the link's status is the same as when the note was made; any
    // change to the link's status hides it.
    if (!doneNote_.empty() && link == linkStatusAtNote_)
        return doneNote_;
    // A non-empty link status wins; without a ROM the link's status is returned even when empty.
    if (!link.empty() || !romLoaded())
        return link;
    // tabPages_ is indexed by PictureKind, so this slot holds the Character page.
    if (currentPage_ == tabPages_[size_t(PictureKind::Character)])
        if (std::string note = characterPage().statusNote(); !note.empty())
            return note;
    return document_->layoutNote();
}

void Editor::showRomInformation()
{
    if (romLoaded())
        ui_.tell(document_->romInformation(), MessageIcon::Information);
}

void Editor::exportPicture()
{
    if (romLoaded())
        currentPage_->exportFile();
}

std::string Editor::paletteFolder() const
{
    return settings_.dialogFolder(FileDialogKind::Palette, document_->romPath());
}

void Editor::importPaletteFromDialog()
{
    if (!romLoaded())
        return;
    if (const std::optional<std::string> path = ui_.choosePaletteToImport(paletteFolder()))
        importPalette(*path);
}

void Editor::exportPaletteFromDialog()
{
    if (!romLoaded())
        return;
    if (const std::optional<std::string> path = ui_.choosePaletteToExport(paletteFolder()))
        exportPalette(*path);
}

void Editor::importPalette(const std::string& path)
{
    // The folder is remembered before the ROM check, so it is kept even when nothing is imported.
    settings_.rememberDialogFolder(FileDialogKind::Palette, path);
    if (romLoaded())
        currentPage_->importPalette(path);
}

void Editor::exportPalette(const std::string& path)
{
    settings_.rememberDialogFolder(FileDialogKind::Palette, path);
    if (romLoaded())
        currentPage_->exportPalette(path);
}

void Editor::clearPicture()
{
    if (romLoaded())
        currentPage_->clear();
}

void Editor::flipPicture(FlipDirection direction)
{
    if (romLoaded())
        currentPage_->flip(direction);
}

void Editor::pickerClicked(int box)
{
    picker_.clickBox(box);
    // The choice goes into the settings at once, so it is saved even when OK is never pressed.
    settings_.background = picker_.background;
}

void Editor::pickerOk()
{
    settings_.background = picker_.background;
    // Only OK applies the backdrop to the document's image; clicks, Cancel and close only keep
    // settings_.background equal to the picker's.
    backdrops_->ApplyBackdrop(settings_.background, document_->image());
    currentPage_->invalidatePage();
}

void Editor::pickerCancel()
{
    // The picker takes back its choice first, and the settings then copy whatever it now holds.
    picker_.cancel();
    settings_.background = picker_.background;
}

void Editor::pickerClosed()
{
    settings_.background = picker_.background;
}

std::string Editor::windowTitle() const
{
    std::string title = caption;
    if (!romLoaded())
        return title;
    const std::string& path = document_->romPath();
    // Both separators are searched, so "/roms/ff.smc" and "C:\roms\ff.smc" both show "ff.smc".
    const size_t separator = path.find_last_of("/\\");
    title += " - " + (separator == std::string::npos ? path : path.substr(separator + 1));
    if (document_->hasChanges())
        title += "*";
    if (document_->readOnly())
        title += " [read-only]";
    return title;
}

// A step may show another entry (or the other monster tab): a link to the one shown
// before ends then.
void Editor::undo()
{
    if (romLoaded())
        currentPage_->undo();
    // The link is followed even without a ROM.
    followLink();
}

void Editor::redo()
{
    if (romLoaded())
        currentPage_->redo();
    followLink();
}

bool Editor::canUndo() const
{
    return romLoaded() && currentPage_->canUndo();
}

bool Editor::canRedo() const
{
    return romLoaded() && currentPage_->canRedo();
}

std::string Editor::undoLabel() const
{
    return romLoaded() ? currentPage_->undoLabel() : "Undo";
}

std::string Editor::redoLabel() const
{
    return romLoaded() ? currentPage_->redoLabel() : "Redo";
}

IndexedImage Editor::copyPicture()
{
    if (!romLoaded())
        return {};
    return currentPage_->exportedPicture();
}

bool Editor::pastePicture(std::span<const uint8_t> png)
{
    if (!romLoaded())
        return false;
    return currentPage_->pasteHandler()->acceptBytes("clipboard.png", png);
}

void Editor::dropFile(const std::string& path)
{
    const std::string extension = lowerCaseExtension(path);
    // Before the first ROM any dropped file is opened as a ROM; the extension is compared in lower
    // case, so ".SMC" also counts.
    if (!romLoaded() || extension == ".smc" || extension == ".sfc") {
        openRomPath(path);
        return;
    }
    currentPage_->importHandler()->accept(path);
}

void Editor::setLinkServices(LinkServices services)
{
    cacheFolder_ = services.cacheFolder;
    // The link gets a getter, not a page, so it always sees the page that is current now.
    link_ = std::make_unique<ExternalLink>(std::move(services), ui_, [this] { return currentPage_; });
}

namespace {

// The ROM's file name without its extension, with only letters, digits, '.', '-' and
// '_', so the work file's name means the same to every program.
std::string romNameForFile(const std::string& romPath)
{
    // stem drops the folder and the last extension: "/roms/My Game (U).smc" gives "My Game (U)",
    // and the loop turns it into "My_Game__U_".
    std::string name = std::filesystem::path(romPath).stem().string();
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    // The stem is empty only when the path is, for example before a ROM is open.
    return name.empty() ? "rom" : name;
}

} // namespace

std::string Editor::linkFileFor(const EditorPage& page) const
{
    const std::filesystem::path folder = std::filesystem::path(cacheFolder_) / "links";
    // For example: <cache>/links/My_Game__U_-<page's linkName>.png.
    return (folder / (romNameForFile(document_->romPath()) + "-" + page.linkName() + ".png")).string();
}

void Editor::editInExternalProgram()
{
    if (!canEditExternally())
        return;
    const std::string file = linkFileFor(*currentPage_);
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    if (error) {
        ui_.tell("The folder for the external program's file could not be made: " +
                     std::filesystem::path(file).parent_path().string() + " (" + error.message() + ")",
                 MessageIcon::Error);
        return;
    }
    // The link starts only after its folder exists, using the command line from the settings.
    link_->start(*currentPage_, file, settings_.externalEditor);
    currentPage_->invalidatePage();
}

void Editor::stopExternalEditing()
{
    // link_ is null until setLinkServices is called, and both calls here then do nothing.
    if (link_)
        link_->stop();
}

void Editor::followLink()
{
    if (link_)
        link_->follow();
}
