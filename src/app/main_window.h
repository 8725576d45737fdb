#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "app/qt_file_watcher.h"
#include "app/qt_program_launcher.h"
#include "app/qt_user_interface.h"
#include "pages/editor.h"
#include "pages/gallery.h"

class GalleryDialog;
class PageWidget;
class QAction;
class QLabel;
class QMenu;
class QTabBar;
class SettingsStore;

// The one top-level window: the menu, the four tabs and their pages. Each menu
// command and user action goes to one call of the editor; the window then shows the
// editor's state (menus enabled, tabs shown, title).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The settings are read before the window exists, so it opens where it was.
    explicit MainWindow(SettingsStore& settingsStore);
    ~MainWindow() override;

    Editor& editor() { return *editor_; }
    QAction* action(int id) const;
    QTabBar* tabs() const { return tabs_; }
    // The line under the pages that tells the state of the live link.
    QLabel* linkStatus() const { return linkStatus_; }
    // The widget of the page a tab shows.
    PageWidget* pageWidget(PictureKind tab) const;
    // View > Gallery: made on first use, kept while the window lives.
    GalleryDialog& gallery();

    void openRomPath(const QString& path);
    // The stored position, kept on the desktop.
    static QPoint startPosition(int storedX, int storedY, const QRect& desktop);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void buildFileMenu();
    void buildEditMenu();
    void buildImageMenu();
    void buildViewAndOptionsMenus();
    // A menu command that runs an editor call on the document, then shows its result.
    std::function<void()> documentCommand(void (Editor::*command)());
    QAction* addCommand(QMenu* menu, int id, const QString& text, const QKeySequence& keys = {});
    void rebuildRecentMenu();
    void showEditMenuState();
    void copyPicture();
    void pastePicture();
    // Options > External Program...: the command line of the artist's pixel editor.
    void chooseExternalProgram();
    void showEditorState();
    // The link ends when its entry is no longer shown; the line says how it stands.
    void showLinkState();
    void afterDocumentCommand();
    void tabChosen(int tabIndex);
    // Places tabs, pages and the status line for the window's size.
    void placeForSize();
    // View > Zoom In and Zoom Out on the shown page.
    void zoom(int steps);
    // Help > Keyboard Shortcuts: every key of the program.
    void showKeyboardShortcuts();

    QtUserInterface ui_;
    // Before the editor, whose link uses them until it goes.
    QtFileWatcher linkWatcher_;
    QtProgramLauncher linkLauncher_;
    std::unique_ptr<Editor> editor_;
    SettingsStore& settingsStore_;
    QMenu* fileMenu_ = nullptr;
    QMenu* imageMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> recentActions_;
    QTabBar* tabs_ = nullptr;
    QWidget* pageArea_ = nullptr;
    QLabel* linkStatus_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    std::vector<PageWidget*> pageWidgets_;
    std::unique_ptr<Gallery> galleryLogic_;
    GalleryDialog* gallery_ = nullptr;
    bool settingsWritten_ = false;
};
