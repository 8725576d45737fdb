#pragma once

#include <array>
#include <memory>
#include <string>

#include "pages/backdrop_picker.h"
#include "pages/character_page.h"
#include "pages/editor_tab.h"
#include "pages/game_data.h"
#include "pages/monster_page.h"
#include "pages/portrait_page.h"
#include "pages/rom_document.h"
#include "pages/settings.h"
#include "rom/backdrops.h"

class SettingsStore;
class UserInterface;

// Everything the editor window shows and does, without the window: the settings,
// the backdrops, the data sets, the three pages, the ROM document, the current tab
// and the menu commands. The window forwards each user action to one call here and
// then shows what the state says.
class Editor {
public:
    static constexpr const char* caption = "Quillfern V. 2.12";

    explicit Editor(UserInterface& ui);

    // Reads the stored settings; the current tab starts as the stored one (Monsters
    // when the stored number names no tab).
    void loadSettings(SettingsStore& store);
    // Writes the settings, with the window's last position and, once a ROM was open,
    // the current tab.
    void saveSettings(SettingsStore& store, int windowX, int windowY);

    // The page a tab shows: the one mapping of tabs to pages.
    EditorPage& pageFor(EditorTab tab) { return *tabPages_[size_t(tab)]; }
    EditorPage* currentPage() { return currentPage_; }
    // The monster page's own list tells Monsters from Espers.
    EditorTab currentTab() const;
    void switchPage(EditorTab tab);

    // Menu commands.
    void openRom() { document_->openRom(RomDocument::askWithDialog); }
    void openRecent(int index) { document_->openRom(index); }
    void openRomPath(const std::string& path) { document_->openRomPath(path); }
    void saveRom() { document_->saveRom(); }
    void saveRomAs() { document_->saveRomAs(); }
    void createPatch() { document_->createPatch(); }
    void importPicture();
    // Image > Import Frame, on the Character page only.
    void importFrame();
    bool canImportFrame() const;
    // Image > Export Animation..., on the Character page only.
    void exportAnimation();
    void exportPicture();
    void clearPicture();
    void flipPicture(int vertical);
    // Image > Import Palette and Export Palette on the current page, with the file
    // the window's dialog chose.
    void importPalette(const std::string& path);
    void exportPalette(const std::string& path);
    // Where the palette file dialogs start; the two calls above remember the folder.
    std::string paletteFolder() const;
    // Edit menu: undo and redo on the current page (a monster step may show the other
    // monster tab), the clipboard's picture in and out.
    void undo();
    void redo();
    bool canUndo();
    bool canRedo();
    // Nothing (an empty picture) without a ROM.
    IndexedImage copyPicture();
    // Imports a picture file exactly as the page's Import would; false when refused.
    bool pastePictureFile(const std::string& path);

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
    GameData& data() { return data_; }
    RomDocument& document() { return *document_; }
    MonsterPage& monsterPage() { return *monsterPage_; }
    PortraitPage& portraitPage() { return *portraitPage_; }
    CharacterPage& characterPage() { return *characterPage_; }

private:
    UserInterface& ui_;
    Settings settings_;
    std::unique_ptr<Backdrops> backdrops_ = std::make_unique<Backdrops>();
    GameData data_;
    BackdropPicker picker_;
    std::unique_ptr<MonsterPage> monsterPage_;
    std::unique_ptr<PortraitPage> portraitPage_;
    std::unique_ptr<CharacterPage> characterPage_;
    std::unique_ptr<RomDocument> document_;
    // Indexed by EditorTab.
    std::array<EditorPage*, editorTabs.size()> tabPages_{};
    EditorPage* currentPage_ = nullptr;
};
