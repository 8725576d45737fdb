/*
 * Builds the editor's main window around an Editor: the menus, a tab bar for the picture kinds,
 * one page widget per kind, and a status line for the external-program link. Each command calls
 * the Editor, then the window redraws itself from the Editor's state in showEditorState. That
 * method enables the actions, shows the current page and asks the gallery to refresh. Commands
 * that can open or save a file also rebuild the recent-files menu, through afterDocumentCommand.
 * Actions are found again by object names made from their ids. The window's size, position and
 * theme come from Settings, which are written back once when the window closes.
 */
#include "app/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QBuffer>

#include "../../resources/control_ids.h"
#include "app/about_box.h"
#include "app/backdrop_picker_dialog.h"
#include "app/character_page_widget.h"
#include "app/external_program_dialog.h"
#include "app/gallery_dialog.h"
#include "app/grid_dialog.h"
#include "app/monster_page_widget.h"
#include "app/pictures.h"
#include "app/portrait_page_widget.h"
#include "app/theme.h"
#include "pages/keyboard_shortcuts.h"
#include "pages/document/settings_store.h"

namespace {

// The smallest client size; every fixed control was placed for it, and placeForSize gives any
// extra room to the pages.
constexpr int windowWidth = 685;
constexpr int windowHeight = 490;
constexpr int fallbackPosition = 50;

} // namespace

QPoint MainWindow::startPosition(int storedX, int storedY, const QRect& desktop)
{
    // Each coordinate on its own: one that would put the window off the desktop (or a
    // minimised window's far-away position) becomes 50.
    const int x = (storedX < 0 || storedX > desktop.right()) ? fallbackPosition : storedX;
    const int y = (storedY < 0 || storedY > desktop.bottom()) ? fallbackPosition : storedY;
    return {x, y};
}

MainWindow::MainWindow(SettingsStore& settingsStore)
    : editor_(std::make_unique<Editor>(ui_)), settingsStore_(settingsStore)
{
    loadPictures();
    ui_.setMainWindow(this);
    editor_->setLinkServices({linkWatcher_, linkLauncher_,
                              QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString(), {}});
    // Settings are loaded before the tabs, the size and the theme below read them.
    editor_->loadSettings(settingsStore_);
    setWindowTitle(QString::fromStdString(editor_->windowTitle()));
    setWindowIcon(programIcon());
    setAcceptDrops(true);

    buildMenu();
    auto* central = new QWidget(this);
    setCentralWidget(central);
    tabs_ = new QTabBar(central);
    tabs_->setGeometry(0, 0, 680, 28);
    for (size_t tab = 0; tab < editorTabCount; ++tab)
        tabs_->addTab(pictureKinds[tab].tabName);
    tabs_->setCurrentIndex(int(editor_->currentTab()));
    // The tab bar stays hidden until a ROM is loaded; showEditorState shows and hides it.
    tabs_->hide();
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { tabChosen(tab); });

    pageArea_ = new QWidget(central);
    pageArea_->setGeometry(5, 30, 670, 410);
    // What the first window, still without a ROM, tells a new user to do.
    emptyHint_ = new QLabel("No ROM is open.\n\nOpen your Final Fantasy III ROM (.smc or .sfc) with File > Open "
                            "(Ctrl+O),\npick one of the recent files on the File menu, or drop the file on this "
                            "window.",
                            central);
    emptyHint_->setObjectName("emptyHint");
    emptyHint_->setGeometry(40, 150, 600, 120);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setWordWrap(true);
    linkStatus_ = new QLabel(central);
    linkStatus_->setObjectName("linkStatus");
    linkStatus_->setGeometry(10, 442, 665, 40);
    linkStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    linkStatus_->setWordWrap(true); // a refusal's reason may take a second line
    // pageWidget finds a widget by the page it shows, not by its place in this list, so the order
    // need not match the tabs.
    pageWidgets_ = {new MonsterPageWidget(editor_->monsterPage(), pageArea_),
                    new PortraitPageWidget(editor_->portraitPage(), pageArea_),
                    new CharacterPageWidget(editor_->characterPage(), pageArea_)};
    for (PageWidget* page : pageWidgets_) {
        page->hide();
        page->exitRequested = [this] { close(); };
        // A change inside a page updates only the title, the Undo and Redo texts, the gallery and
        // the link status, which is cheaper than a full showEditorState.
        page->changed = [this] {
            setWindowTitle(QString::fromStdString(editor_->windowTitle()));
            showEditMenuState();
            if (gallery_)
                gallery_->requestRefresh();
            showLinkState();
        };
    }

    // The smallest size is the one every control was placed for; the window may grow
    // from it and the magnified view takes the room gained.
    const QSize smallest(windowWidth, windowHeight + menuBar()->sizeHint().height());
    setMinimumSize(smallest);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const Settings& settings = editor_->settings();
    // The stored size is grown to the smallest, cut to the desktop, and grown again, so even a
    // small screen never goes below the minimum. With a smallest size of 685x510, a stored
    // 2000x400 and a 1280x1000 desktop, the steps give 2000x510, 1280x510 and 1280x510.
    resize(smallest.expandedTo(QSize(settings.windowWidth, settings.windowHeight)).boundedTo(desktop.size())
               .expandedTo(smallest));
    move(startPosition(settings.xPos, settings.yPos, desktop));
    if (settings.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Theme 0 is the system choice, so the platform style is left alone.
    if (settings.theme != 0)
        applyTheme(settings.theme);
    // The filter is application-wide, so Alt and Space reach eventFilter whichever child has the
    // focus.
    qApp->installEventFilter(this);
    rebuildRecentMenu();
    showEditorState();
}

MainWindow::~MainWindow()
{
    // The page widgets and the gallery call into the editor while they are hidden and
    // destroyed; they go before the editor does, not after it with the window's base.
    delete gallery_;
    gallery_ = nullptr;
    delete pageArea_;
    // Deleting pageArea_ also deletes the page widgets it parents. Clearing the list drops their
    // pointers before anything else can reach them.
    pageArea_ = nullptr;
    pageWidgets_.clear();
}

QAction* MainWindow::addCommand(QMenu* menu, int id, const QString& text, const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    // The id becomes the object name that action() looks up, so each id has to be unique among the
    // window's children.
    action->setObjectName(QString::number(id));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

QAction* MainWindow::action(int id) const
{
    // Gives nullptr for an id that was never added. The callers use the result directly, so they
    // pass only ids added by the build methods.
    return findChild<QAction*>(QString::number(id));
}

std::function<void()> MainWindow::documentCommand(void (Editor::*command)())
{
    // Calls the Editor member through the pointer, then refreshes the recent menu and the window
    // state, the same sequence for every File and Image command.
    return [this, command] {
        (editor_.get()->*command)();
        afterDocumentCommand();
    };
}

void MainWindow::buildMenu()
{
    buildFileMenu();
    buildEditMenu();
    buildImageMenu();
    buildViewAndOptionsMenus();
    QMenu* help = menuBar()->addMenu("&Help");
    connect(addCommand(help, ids::helpKeyboardShortcuts, "&Keyboard Shortcuts", QKeySequence("F1")),
            &QAction::triggered, this, [this] { showKeyboardShortcuts(); });
    connect(addCommand(help, ids::helpAbout, "&About Quillfern"), &QAction::triggered, this,
            [this] { showAboutBox(this); });
}

void MainWindow::buildFileMenu()
{
    fileMenu_ = menuBar()->addMenu("File");
    connect(addCommand(fileMenu_, ids::fileOpen, "&Open ...", QKeySequence("Ctrl+O")), &QAction::triggered, this,
            documentCommand(&Editor::openRom));
    connect(addCommand(fileMenu_, ids::fileSave, "&Save ", QKeySequence("Ctrl+S")), &QAction::triggered, this,
            documentCommand(&Editor::saveRom));
    connect(addCommand(fileMenu_, ids::fileSaveAs, "Save &As...", QKeySequence("Ctrl+Shift+S")), &QAction::triggered,
            this, documentCommand(&Editor::saveRomAs));
    connect(addCommand(fileMenu_, ids::fileCreatePatch, "Create &Patch..."), &QAction::triggered, this,
            documentCommand(&Editor::createPatch));
    connect(addCommand(fileMenu_, ids::fileExpandRom, "Expand &ROM..."), &QAction::triggered, this,
            documentCommand(&Editor::expandRom));
    connect(addCommand(fileMenu_, ids::fileRomInformation, "ROM I&nformation..."), &QAction::triggered, this,
            documentCommand(&Editor::showRomInformation));
    fileMenu_->addSeparator();
    connect(addCommand(fileMenu_, ids::fileExportAll, "&Export All..."), &QAction::triggered, this,
            documentCommand(&Editor::exportAll));
    connect(addCommand(fileMenu_, ids::fileImportAll, "&Import All..."), &QAction::triggered, this,
            documentCommand(&Editor::importAll));
    fileMenu_->addSeparator();
    connect(addCommand(fileMenu_, ids::fileExit, "E&xit", QKeySequence("Ctrl+X")), &QAction::triggered, this,
            [this] { close(); });
}

void MainWindow::buildEditMenu()
{
    editMenu_ = menuBar()->addMenu("&Edit");
    QAction* undo = addCommand(editMenu_, ids::editUndo, "&Undo");
    undo->setShortcuts({QKeySequence("Ctrl+Z")});
    connect(undo, &QAction::triggered, this, [this] {
        editor_->undo();
        // Undo and Redo change no file, so they redraw the state without rebuilding the recent
        // menu.
        showEditorState();
    });
    QAction* redo = addCommand(editMenu_, ids::editRedo, "&Redo");
    redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    connect(redo, &QAction::triggered, this, [this] {
        editor_->redo();
        showEditorState();
    });
    editMenu_->addSeparator();
    connect(addCommand(editMenu_, ids::editCopyPicture, "&Copy picture", QKeySequence("Ctrl+C")), &QAction::triggered,
            this, [this] { copyPicture(); });
    connect(addCommand(editMenu_, ids::editPastePicture, "&Paste picture", QKeySequence("Ctrl+V")),
            &QAction::triggered, this, [this] { pastePicture(); });
}

void MainWindow::buildImageMenu()
{
    imageMenu_ = menuBar()->addMenu("&Image");
    connect(addCommand(imageMenu_, ids::imageImport, "&Import"), &QAction::triggered, this,
            documentCommand(&Editor::importPicture));
    connect(addCommand(imageMenu_, ids::imageImportFrame, "Import &Frame..."), &QAction::triggered, this,
            documentCommand(&Editor::importFrame));
    connect(addCommand(imageMenu_, ids::imageExport, "&Export"), &QAction::triggered, this,
            documentCommand(&Editor::exportPicture));
    connect(addCommand(imageMenu_, ids::imageExportAnimation, "Export &Animation..."), &QAction::triggered, this,
            documentCommand(&Editor::exportAnimation));
    connect(addCommand(imageMenu_, ids::imageClear, "&Clear"), &QAction::triggered, this,
            documentCommand(&Editor::clearPicture));
    connect(addCommand(imageMenu_, ids::imageFlipHorizontal, "Flip &horizontal"), &QAction::triggered, this, [this] {
        editor_->flipPicture(FlipDirection::Horizontal);
        afterDocumentCommand();
    });
    connect(addCommand(imageMenu_, ids::imageFlipVertical, "Flip &vertical"), &QAction::triggered, this, [this] {
        editor_->flipPicture(FlipDirection::Vertical);
        afterDocumentCommand();
    });
    imageMenu_->addSeparator();
    connect(addCommand(imageMenu_, ids::imageImportPalette, "Import &Palette..."), &QAction::triggered, this,
            documentCommand(&Editor::importPaletteFromDialog));
    connect(addCommand(imageMenu_, ids::imageExportPalette, "Export P&alette..."), &QAction::triggered, this,
            documentCommand(&Editor::exportPaletteFromDialog));
    imageMenu_->addSeparator();
    connect(addCommand(imageMenu_, ids::imageEditExternally, "Edit in E&xternal Program...", QKeySequence("Ctrl+E")),
            &QAction::triggered, this, documentCommand(&Editor::editInExternalProgram));
    connect(addCommand(imageMenu_, ids::imageStopExternalEditing, "&Stop External Editing"), &QAction::triggered, this,
            documentCommand(&Editor::stopExternalEditing));
}

void MainWindow::buildViewAndOptionsMenus()
{
    QMenu* view = menuBar()->addMenu("&View");
    connect(addCommand(view, ids::viewGallery, "&Gallery", QKeySequence("Ctrl+G")), &QAction::triggered, this, [this] {
        // gallery() creates the window on first use, so the first Ctrl+G builds it and later ones
        // show it again.
        gallery().show();
        gallery().raise();
        // Draws at once, rather than waiting for the 150 ms delay of requestRefresh.
        gallery().refresh();
    });

    view->addSeparator();
    connect(addCommand(view, ids::viewZoomIn, "Zoom &In"), &QAction::triggered, this, [this] { zoom(+1); });
    // Both key sequences are given, so zooming in works with and without Shift on keyboards where
    // + needs it.
    action(ids::viewZoomIn)->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    connect(addCommand(view, ids::viewZoomOut, "Zoom &Out", QKeySequence("Ctrl+-")), &QAction::triggered, this,
            [this] { zoom(-1); });
    connect(addCommand(view, ids::viewFit, "&Fit Picture", QKeySequence("Ctrl+0")), &QAction::triggered, this,
            [this] {
                if (EditorPage* page = editor_->currentPage(); page && editor_->romLoaded())
                    page->fitPicture();
            });
    connect(addCommand(view, ids::viewActualSize, "Magnification x&1", QKeySequence("Ctrl+1")), &QAction::triggered,
            this, [this] {
                if (EditorPage* page = editor_->currentPage(); page && editor_->romLoaded())
                    page->setMagnification(1);
            });
    connect(addCommand(view, ids::viewToggleGrid, "Show &Grid", QKeySequence("Shift+G")), &QAction::triggered, this,
            [this] {
                editor_->toggleGrid();
                // The check mark follows the stored kind, which is any non-zero value while a grid
                // shows.
                action(ids::viewToggleGrid)->setChecked(editor_->settings().grid != 0);
            });
    action(ids::viewToggleGrid)->setCheckable(true);
    view->addSeparator();
    QMenu* tools = view->addMenu("&Tool");
    const std::pair<int, EditTool> toolCommands[] = {
        {ids::toolBrush, EditTool::Brush}, {ids::toolEraser, EditTool::Eraser}, {ids::toolPicker, EditTool::Picker}};
    const char* toolNames[] = {"&Brush", "&Eraser", "Colour &picker"};
    const char* toolKeys[] = {"B", "E", "I"};
    // The id, name and key arrays are parallel, matched by the index t.
    for (int t = 0; t < 3; ++t) {
        const EditTool tool = toolCommands[t].second;
        connect(addCommand(tools, toolCommands[t].first, toolNames[t], QKeySequence(toolKeys[t])), &QAction::triggered,
                this, [this, tool] {
                    if (EditorPage* page = editor_->currentPage(); page && editor_->romLoaded())
                        page->selectTool(tool);
                });
    }
    QMenu* theme = view->addMenu("T&heme");
    auto* themes = new QActionGroup(this);
    const char* themeNames[] = {"&System", "&Light", "&Dark"};
    const int themeIds[] = {ids::viewThemeSystem, ids::viewThemeLight, ids::viewThemeDark};
    for (int t = 0; t < 3; ++t) {
        QAction* choice = addCommand(theme, themeIds[t], themeNames[t]);
        choice->setCheckable(true);
        // A theme's stored number is its place in the list: 0 System, 1 Light, 2 Dark. The group
        // keeps exactly one of them checked.
        choice->setChecked(editor_->settings().theme == t);
        themes->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, t] {
            editor_->settings().theme = uint8_t(t);
            applyTheme(t);
        });
    }

    QMenu* options = menuBar()->addMenu("&Options");
    connect(addCommand(options, ids::optionsGrid, "&Grid settings"), &QAction::triggered, this, [this] {
        GridDialog dialog(this, editor_->settings());
        dialog.exec();
        // The page is redrawn after either button, since the dialog itself does not tell which one
        // ended it.
        editor_->currentPage()->invalidatePage();
    });
    connect(addCommand(options, ids::optionsBackground, "Change &Background ..."), &QAction::triggered, this, [this] {
        BackdropPickerDialog dialog(this, *editor_);
        dialog.exec();
        editor_->currentPage()->invalidatePage();
    });
    connect(addCommand(options, ids::optionsExternalProgram, "External &Program..."), &QAction::triggered, this,
            [this] { chooseExternalProgram(); });
}

void MainWindow::chooseExternalProgram()
{
    ExternalProgramDialog dialog(this, QString::fromStdString(editor_->settings().externalEditor));
    // Cancel keeps the stored command. OK stores the trimmed text, which may be empty.
    if (dialog.exec() == QDialog::Accepted)
        editor_->settings().externalEditor = dialog.command().toStdString();
}

void MainWindow::rebuildRecentMenu()
{
    // The old entries are removed and deleted each time, then built again from the settings'
    // current recent list.
    for (QAction* entry : recentActions_)
        fileMenu_->removeAction(entry);
    qDeleteAll(recentActions_);
    recentActions_.clear();
    const std::vector<std::string> texts = editor_->settings().recentMenuTexts();
    if (texts.empty())
        return;
    // The separator is made once, and stays when the list later becomes empty.
    if (!recentSeparator_) {
        recentSeparator_ = fileMenu_->addSeparator();
        recentSeparator_->setObjectName(QString::number(ids::recentSeparator));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const int index = int(i);
        // Entry i gets the id recentFirst + i, and its handler passes the same i to openRecent.
        QAction* entry = addCommand(fileMenu_, ids::recentFirst + index, QString::fromStdString(texts[i]));
        connect(entry, &QAction::triggered, this, [this, index] {
            editor_->openRecent(index);
            afterDocumentCommand();
        });
        recentActions_.append(entry);
    }
}

PageWidget* MainWindow::pageWidget(PictureKind tab) const
{
    // Pages are matched by address, so the widget found is the one built on the Editor's page for
    // that kind.
    const EditorPage& page = editor_->pageFor(tab);
    for (PageWidget* widget : pageWidgets_)
        if (&widget->page() == &page)
            return widget;
    return nullptr;
}

void MainWindow::showEditorState()
{
    const bool loaded = editor_->romLoaded();
    action(ids::fileSave)->setEnabled(loaded);
    action(ids::fileSaveAs)->setEnabled(loaded);
    action(ids::fileCreatePatch)->setEnabled(loaded);
    action(ids::fileExpandRom)->setEnabled(loaded);
    action(ids::fileRomInformation)->setEnabled(loaded);
    action(ids::fileExportAll)->setEnabled(loaded);
    action(ids::fileImportAll)->setEnabled(loaded);
    action(ids::optionsBackground)->setEnabled(loaded);
    action(ids::viewGallery)->setEnabled(loaded);
    for (int id : {ids::viewZoomIn, ids::viewZoomOut, ids::viewFit, ids::viewActualSize, ids::viewToggleGrid,
                   ids::toolBrush, ids::toolEraser, ids::toolPicker})
        action(id)->setEnabled(loaded);
    action(ids::viewToggleGrid)->setChecked(editor_->settings().grid != 0);
    if (gallery_) {
        if (!loaded)
            gallery_->hide();
        else
            gallery_->requestRefresh();
    }
    imageMenu_->setEnabled(loaded);
    // Frame import and animation export are both enabled by canImportFrame.
    action(ids::imageImportFrame)->setEnabled(editor_->canImportFrame());
    action(ids::imageExportAnimation)->setEnabled(editor_->canImportFrame());
    action(ids::imageEditExternally)->setEnabled(editor_->canEditExternally());
    editMenu_->setEnabled(loaded);
    showEditMenuState();
    tabs_->setVisible(loaded);
    emptyHint_->setVisible(!loaded);
    if (loaded) {
        const PictureKind tab = editor_->currentTab();
        // Blocking the signals keeps setCurrentIndex from calling tabChosen and switching the page
        // a second time.
        if (tabs_->currentIndex() != int(tab)) {
            const QSignalBlocker quiet(tabs_);
            tabs_->setCurrentIndex(int(tab));
        }
        PageWidget* shown = pageWidget(tab);
        for (PageWidget* page : pageWidgets_) {
            if (page != shown)
                page->hide();
        }
        shown->show();
        shown->raise();
        // Drawn once when the command is done, together with what the command itself
        // asked the page to show.
        shown->requestWholeRefresh();
    }
    showLinkState();
    setWindowTitle(QString::fromStdString(editor_->windowTitle()));
}

GalleryDialog& MainWindow::gallery()
{
    if (!gallery_) {
        // The Gallery logic and its window are made together, once. Hiding the window keeps both
        // until the main window is destroyed.
        galleryLogic_ = std::make_unique<Gallery>(*editor_);
        gallery_ = new GalleryDialog(*galleryLogic_, this);
        // Choosing a thumbnail can change the Editor's page and entry, so the whole window state
        // is drawn again.
        gallery_->chosen = [this] { showEditorState(); };
        // Undo and Redo answer their keys while the gallery has the focus too: the
        // gallery shows what they change.
        gallery_->addAction(action(ids::editUndo));
        gallery_->addAction(action(ids::editRedo));
        // Places the gallery 10 pixels to the right of the window, but not past the screen's right
        // edge. With the window's right edge at 700, the screen's at 1919 and a gallery 600 wide,
        // x is min(710, 1319) = 710.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            gallery_->move(std::min(geometry().right() + 10, screen->availableGeometry().right() - gallery_->width()),
                           geometry().top());
    }
    return *gallery_;
}

void MainWindow::showLinkState()
{
    // The link is polled first, so the status line and the Stop action reflect its state as of
    // this call.
    editor_->followLink();
    linkStatus_->setText(QString::fromStdString(editor_->statusLine()));
    action(ids::imageStopExternalEditing)->setEnabled(editor_->linkActive());
}

void MainWindow::showEditMenuState()
{
    action(ids::editUndo)->setEnabled(editor_->canUndo());
    // The leading "&" makes the first letter of whatever label the Editor gives the menu mnemonic.
    action(ids::editUndo)->setText("&" + QString::fromStdString(editor_->undoLabel()));
    action(ids::editRedo)->setEnabled(editor_->canRedo());
    action(ids::editRedo)->setText("&" + QString::fromStdString(editor_->redoLabel()));
}

void MainWindow::copyPicture()
{
    const IndexedImage picture = editor_->copyPicture();
    if (!picture.hasPixels())
        return;
    // An 8-bit indexed image holds the palette indexes as they are, with the palette as its colour
    // table.
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    // At least one colour is read, so a picture whose colorCount is 0 still gets a table of one
    // entry.
    for (int i = 0; i < std::max(1, picture.colorCount); ++i)
        colours.append(picture.palette[size_t(i)].toArgb());
    image.setColorTable(colours);
    // Copied row by row because the QImage's rows are padded to multiples of 4 bytes, while the
    // picture's rows are exactly width bytes.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixels.data() + size_t(y) * size_t(picture.width), picture.width, image.scanLine(y));
    QGuiApplication::clipboard()->setImage(image);
}

// The clipboard's picture goes through the page's import as the bytes of a PNG file,
// so it meets the same limits and messages as a file with the same pixels would.
void MainWindow::pastePicture()
{
    if (!editor_->romLoaded())
        return;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        ui_.tell("The clipboard holds no picture.", MessageIcon::Information);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded into memory, and no file is written.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        ui_.tell("The clipboard's picture could not be read.", MessageIcon::Error);
        return;
    }
    // The span points into png, which lives until this method returns.
    editor_->pastePicture(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())));
    showEditorState();
}

void MainWindow::afterDocumentCommand()
{
    rebuildRecentMenu();
    showEditorState();
}

void MainWindow::tabChosen(int tabIndex)
{
    // An index that names no picture kind is ignored.
    const std::optional<PictureKind> tab = pictureKindAt(tabIndex);
    if (!tab)
        return;
    editor_->switchPage(*tab);
    showEditorState();
}

void MainWindow::openRomPath(const QString& path)
{
    editor_->openRomPath(path.toStdString());
    afterDocumentCommand();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!editor_->mayClose()) {
        event->ignore();
        return;
    }
    // The settings are written at most once for each window.
    if (!settingsWritten_) {
        // A maximised window keeps the size it comes back to when made normal again.
        const QRect normal = isMaximized() ? normalGeometry() : geometry();
        editor_->settings().windowWidth = normal.width();
        editor_->settings().windowHeight = normal.height();
        editor_->settings().maximised = isMaximized();
        // The position is passed apart from the size, and pos() includes the window frame.
        editor_->saveSettings(settingsStore_, pos().x(), pos().y());
        settingsWritten_ = true;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single local file is accepted. dropEvent checks the same thing again, because the
    // drop can carry different data.
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    editor_->dropFile(urls.front().toLocalFile().toStdString());
    afterDocumentCommand();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeForSize();
}

void MainWindow::placeForSize()
{
    // A resize can arrive while the constructor runs, before pageArea_ exists.
    if (!centralWidget() || !pageArea_)
        return;
    // The room gained over the smallest window goes to the pages, whose views take it.
    const QSize central = centralWidget()->size();
    const int grownX = std::max(0, central.width() - windowWidth);
    const int grownY = std::max(0, central.height() - windowHeight);
    // Every area grows by the room gained. A central widget of 885x600 gives grownX 200 and grownY
    // 110, a page area of 870x520 and pages of 860x516.
    tabs_->setGeometry(0, 0, 680 + grownX, 28);
    pageArea_->setGeometry(5, 30, 670 + grownX, 410 + grownY);
    for (PageWidget* page : pageWidgets_)
        page->resize(660 + grownX, 406 + grownY);
    // Moving the hint down by half the extra height keeps it centred vertically.
    emptyHint_->setGeometry(40, 150 + grownY / 2, 600 + grownX, 120);
    linkStatus_->setGeometry(10, 442 + grownY, 665 + grownX, 40);
}

void MainWindow::zoom(int steps)
{
    if (EditorPage* page = editor_->currentPage(); page && editor_->romLoaded())
        page->zoomStep(steps);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Alt held is the picker and Space held lets the left button move the picture,
    // whichever control of the window has the focus; dialogs are left alone.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // While a dialog is active, the main window is not, so keys typed in the dialog pass through
    // untouched.
    if (!keyEvent || !isActiveWindow() || !editor_->romLoaded())
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat is skipped, so holding a key counts as one press and one release.
    if (key->isAutoRepeat())
        return QMainWindow::eventFilter(watched, event);
    const bool pressed = event->type() == QEvent::KeyPress;
    EditorPage* page = editor_->currentPage();
    if (key->key() == Qt::Key_Alt && page) {
        // Alt alone holds the picker; Alt pressed together with Ctrl or Shift does not. Releasing
        // Alt always releases it.
        if (pressed && key->modifiers() == Qt::AltModifier)
            page->holdPicker();
        else if (!pressed)
            page->releasePicker();
    } else if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        // Every page widget is told, not only the one shown.
        for (PageWidget* widget : pageWidgets_)
            widget->setSpaceHeld(pressed);
    } else if (pressed && page) {
        // Any other key with Alt (a menu's mnemonic) ends the held picker.
        page->releasePicker();
    }
    // The filter never consumes an event, so every key still reaches its target.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showKeyboardShortcuts()
{
    QDialog dialog(this);
    dialog.setWindowTitle("Keyboard Shortcuts");
    auto* layout = new QVBoxLayout(&dialog);
    const std::vector<KeyboardShortcut>& shortcuts = keyboardShortcuts();
    // One row per shortcut, in two columns: the keys and what they do. The table can be neither
    // edited nor selected.
    auto* table = new QTableWidget(int(shortcuts.size()), 2, &dialog);
    table->setObjectName("shortcuts");
    table->setHorizontalHeaderLabels({"Keys", "What they do"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (size_t row = 0; row < shortcuts.size(); ++row) {
        table->setItem(int(row), 0, new QTableWidgetItem(QString::fromStdString(shortcuts[row].keys)));
        table->setItem(int(row), 1, new QTableWidgetItem(QString::fromStdString(shortcuts[row].does)));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button emits rejected, which ends the dialog's exec().
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(560, 560);
    dialog.exec();
}
