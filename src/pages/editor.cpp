#include "pages/editor.h"

#include "pages/settings_store.h"

Editor::Editor(UserInterface& ui) : ui_(ui)
{
    const PageContext context{settings_, *backdrops_, ui_};
    monsterPage_ = std::make_unique<MonsterPage>(context, data_);
    portraitPage_ = std::make_unique<PortraitPage>(context, data_);
    characterPage_ = std::make_unique<CharacterPage>(context, data_);
    RomDocument::Shell shell{[this] { return currentTab_; }, [this](int tab) { switchPage(tab); },
                             [this] { return currentPage(); }};
    document_ = std::make_unique<RomDocument>(
        ui_, settings_, *backdrops_, data_,
        RomDocument::Pages{monsterPage_.get(), portraitPage_.get(), characterPage_.get()}, std::move(shell));
}

void Editor::loadSettings(SettingsStore& store)
{
    settings_.load(store);
    currentTab_ = settings_.tab;
}

void Editor::saveSettings(SettingsStore& store, int windowX, int windowY)
{
    settings_.xPos = windowX;
    settings_.yPos = windowY;
    settings_.tab = currentTab_;
    settings_.save(store);
}

Tab* Editor::pageFor(int tabIndex)
{
    switch (tabIndex) {
    case 0:
    case 1: return monsterPage_.get();
    case 2: return portraitPage_.get();
    case 3: return characterPage_.get();
    default: return nullptr;
    }
}

EditorPage* Editor::currentEditorPage()
{
    return static_cast<EditorPage*>(currentPage());
}

void Editor::switchPage(int tabIndex)
{
    currentTab_ = tabIndex;
    // Both monster tabs refill the list with their own entries on every switch.
    if (tabIndex == 0 || tabIndex == 1)
        monsterPage_->showTab(tabIndex);
    if (Tab* page = currentPage())
        page->InvalidatePage();
}

void Editor::importPicture()
{
    if (Tab* page = currentPage(); page && romLoaded())
        page->Import();
}

void Editor::exportPicture()
{
    if (Tab* page = currentPage(); page && romLoaded())
        page->Export();
}

void Editor::importPalette(const std::string& path)
{
    if (EditorPage* page = currentEditorPage(); page && romLoaded())
        page->importPalette(path);
}

void Editor::exportPalette(const std::string& path)
{
    if (EditorPage* page = currentEditorPage(); page && romLoaded())
        page->exportPalette(path);
}

void Editor::clearPicture()
{
    if (Tab* page = currentPage(); page && romLoaded())
        page->Clear();
}

void Editor::flipPicture(int vertical)
{
    if (Tab* page = currentPage(); page && romLoaded())
        page->Flip(vertical);
}

void Editor::pickerClicked(int box)
{
    picker_.clickBox(box);
    settings_.background = picker_.background;
}

void Editor::pickerOk()
{
    settings_.background = picker_.background;
    backdrops_->ApplyBackdrop(settings_.background, document_->image());
    if (Tab* page = currentPage())
        page->InvalidatePage();
}

void Editor::pickerCancel()
{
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
    const size_t separator = path.find_last_of("/\\");
    title += " - " + (separator == std::string::npos ? path : path.substr(separator + 1));
    if (document_->hasChanges())
        title += "*";
    return title;
}

void Editor::undo()
{
    if (EditorPage* page = currentEditorPage(); page && romLoaded()) {
        page->undo();
        followMonsterTab();
    }
}

void Editor::redo()
{
    if (EditorPage* page = currentEditorPage(); page && romLoaded()) {
        page->redo();
        followMonsterTab();
    }
}

// A monster step undone or redone shows its entry, which may be on the other tab.
void Editor::followMonsterTab()
{
    if ((currentTab_ == 0 || currentTab_ == 1) && monsterPage_->tabIndex() != currentTab_)
        currentTab_ = monsterPage_->tabIndex();
}

bool Editor::canUndo()
{
    EditorPage* page = currentEditorPage();
    return page && romLoaded() && page->canUndo();
}

bool Editor::canRedo()
{
    EditorPage* page = currentEditorPage();
    return page && romLoaded() && page->canRedo();
}

IndexedImage Editor::copyPicture()
{
    EditorPage* page = currentEditorPage();
    if (!page || !romLoaded())
        return {};
    return page->exportedPicture();
}

bool Editor::pastePictureFile(const std::string& path)
{
    EditorPage* page = currentEditorPage();
    if (!page || !romLoaded())
        return false;
    return page->importHandler()->accept(path);
}
