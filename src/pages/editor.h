#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "about/program_version.h"
#include "pages/backdrop_picker.h"
#include "pages/entries/character_page.h"
#include "rom/picture_kind.h"
#include "pages/link/external_link.h"
#include "pages/folder_exchange.h"
#include "rom/document/game_document.h"
#include "pages/link/link_services.h"
#include "pages/entries/monster_page.h"
#include "pages/entries/portrait_page.h"
#include "pages/document/rom_document.h"
#include "pages/document/settings.h"
#include "rom/backgrounds/backdrops.h"

class SettingsStore;
class UserInterface;

// Everything the editor window shows and does, without the window: the settings,
// the backdrops, the data sets, the three pages, the ROM document, the current tab
// and the menu commands. The window forwards each user action to one call here and
// then shows what the state says.
class Editor {
public:
    static constexpr const char* caption = programCaption;

    explicit Editor(UserInterface& ui);

    // Reads the stored settings; the current tab starts as the stored one (Monsters
    // when the stored number names no tab).
    void loadSettings(SettingsStore& store);
    // Writes the settings, with the window's last position and, once a ROM was open,
    // the current tab.
    void saveSettings(SettingsStore& store, int windowX, int windowY);

    // The page a tab shows: the one mapping of tabs to pages.
    EditorPage& pageFor(PictureKind tab) { return *tabPages_[size_t(editorTabOf(tab))]; }
    EditorPage* currentPage() { return currentPage_; }
    // Shift+G: hides the grid or shows again the kind last shown, on every page.
    void toggleGrid();
    // The monster page's own list tells Monsters from Espers.
    PictureKind currentTab() const;
    void switchPage(PictureKind tab);
    // Makes a page current as it is (an undo showed a step made on it).
    void bringToFront(EditorPage& page);

    // Menu commands.
    void openRom()
    {
        document_->openRom(RomDocument::askWithDialog);
        followLink();
    }
    void openRecent(int index)
    {
        document_->openRom(index);
        followLink();
    }
    void openRomPath(const std::string& path)
    {
        document_->openRomPath(path);
        followLink();
    }
    void saveRom() { document_->saveRom(); }
    void saveRomAs() { document_->saveRomAs(); }
    void createPatch() { document_->createPatch(); }
    void expandRom() { document_->expandRom(); }
    // File > ROM Information: the file, the monster layout and its room, the checksum.
    void showRomInformation();
    // File > Export All and Import All (see FolderExchange).
    void exportAll() { noteDone(folders_->exportAll()); }
    void importAll()
    {
        folders_->importAll();
        followLink();
    }
    void importPicture();
    // Image > Import Frame, on the Character page only.
    void importFrame();
    bool canImportFrame() const;
    // Image > Export Animation..., on the Character page only.
    void exportAnimation();
    void exportPicture();
    void clearPicture();
    void flipPicture(FlipDirection direction);
    // Image > Import Palette and Export Palette on the current page, with the file
    // the window's dialog chose.
    void importPalette(const std::string& path);
    void exportPalette(const std::string& path);
    // Image > Import Palette and Export Palette: the file dialog, starting in the
    // palette folder, then the call above; nothing when the user cancels.
    void importPaletteFromDialog();
    void exportPaletteFromDialog();
    // Where the palette file dialogs start; the two calls above remember the folder.
    std::string paletteFolder() const;
    // Edit menu: undo and redo of the ROM's one history, whichever page is shown (the
    // step's page comes to the front), the clipboard's picture in and out.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // The Edit menu's texts for the current page: "Undo Brush Stroke", or plain
    // "Undo" ("Redo") when there is nothing to undo (redo) or no ROM.
    std::string undoLabel() const;
    std::string redoLabel() const;
    // Nothing (an empty picture) without a ROM.
    IndexedImage copyPicture();
    // Imports the clipboard's picture, held as the bytes of a PNG file, exactly as the
    // page's Import would import such a file, as a step named "Paste Picture"; no file
    // is written. False when refused.
    bool pastePicture(std::span<const uint8_t> png);
    // A file dropped on the window: a ROM (.smc, .sfc), or any file before the first
    // ROM, is opened as File > Open would; any other file is imported into the shown
    // entry as Import does, its refusals told as Import tells them.
    void dropFile(const std::string& path);

    // The live link with an external pixel editor (see ExternalLink). Without the
    // services (given once by the window) Edit in External Program does nothing.
    void setLinkServices(LinkServices services);
    bool canEditExternally() const { return romLoaded() && link_ != nullptr; }
    // Image > Edit in External Program: the shown entry's picture into
    // <cache>/links/<rom>-<entry>.png, opened with the program of the settings.
    void editInExternalProgram();
    // Image > Stop External Editing.
    void stopExternalEditing();
    bool linkActive() const { return link_ && link_->active(); }
    // Ends the link when its entry is no longer shown; the window calls it after every
    // action, before it shows linkStatus.
    void followLink();
    // The status line of the link; empty when there never was one.
    std::string linkStatus() const { return link_ ? link_->status() : std::string(); }
    // The status line below the pages: what the last Export All or Export Animation
    // wrote, until the link says something newer; else the link's status.
    std::string statusLine() const;
    // The work file the shown entry is linked through.
    std::string linkFileFor(const EditorPage& page) const;

    // The window asks before it closes: true when it may close.
    bool mayClose() { return !document_->askSaveChanges(); }

    // Backdrop picker: the choice shows at once in the picker, OK applies it to the
    // pages, Cancel takes it back, closing the picker keeps it unapplied.
    BackdropPicker& picker() { return picker_; }
    void openPicker() { picker_.open(settings_.background); }
    void pickerClicked(int box);
    void pickerOk();
    void pickerCancel();
    void pickerClosed();

    bool romLoaded() const { return document_->romLoaded(); }
    // "Quillfern V. 2.12 - name.smc*" while changes are unsaved.
    std::string windowTitle() const;

    Settings& settings() { return settings_; }
    Backdrops& backdrops() { return *backdrops_; }
    GameData& data() { return game_.sets(); }
    GameDocument& game() { return game_; }
    RomDocument& document() { return *document_; }
    MonsterPage& monsterPage() { return *monsterPage_; }
    PortraitPage& portraitPage() { return *portraitPage_; }
    CharacterPage& characterPage() { return *characterPage_; }
    const CharacterPage& characterPage() const { return *characterPage_; }

private:
    UserInterface& ui_;
    Settings settings_;
    std::unique_ptr<Backdrops> backdrops_ = std::make_unique<Backdrops>();
    GameDocument game_;
    BackdropPicker picker_;
    std::unique_ptr<MonsterPage> monsterPage_;
    std::unique_ptr<PortraitPage> portraitPage_;
    std::unique_ptr<CharacterPage> characterPage_;
    std::unique_ptr<RomDocument> document_;
    std::unique_ptr<FolderExchange> folders_;
    // What the last export said when it ended well (empty when it did not), and the
    // link's status then.
    std::string doneNote_;
    std::string linkStatusAtNote_;
    void noteDone(std::string note);
    // Indexed by PictureKind.
    std::array<EditorPage*, editorTabCount> tabPages_{};
    EditorPage* currentPage_ = nullptr;
    // Last, so it goes before the pages it links.
    std::unique_ptr<ExternalLink> link_;
    std::string cacheFolder_;
};
