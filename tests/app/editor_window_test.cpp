// Widget tests: the real window, driven as a user would, checks that each action
// reaches the page logic and that the window shows what the logic says.
#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../../resources/control_ids.h"
#include "../pages/memory_settings_store.h"
#include "about/library_versions.h"
#include "about/program_version.h"
#include "app/animation_panel.h"
#include "app/backdrop_picker_dialog.h"
#include "app/character_page_widget.h"
#include "app/dialogs.h"
#include "app/gallery_dialog.h"
#include "app/grid_dialog.h"
#include "app/import_dialog.h"
#include "app/main_window.h"
#include "app/page_widget.h"
#include "app/spin_buttons.h"
#include "app/surface_view.h"
#include "image/png_file.h"
#include "rom/debug_checks.h"
#include "pages/exchange/import_handler.h"
#include "pages/exchange/import_request.h"
#include "pages/document/settings.h"
#include "pages/keyboard_shortcuts.h"
#include "support/sample_rom.h"
#include "support/shaded_sprite.h"
#include "support/temp_dir.h"

namespace {

// Looks up a control by its numeric id: controls carry the decimal text of their id as the object
// name, so findChild matches that text and returns null when no child of this type has it, for
// example `control<QPushButton>(&dialog, ids::gridOk)` finds the dialog's OK button.
template <typename Widget>
Widget* control(QWidget* parent, int id)
{
    return parent->findChild<Widget*>(QString::number(id));
}

// What a modal dialog showed: its title and, for a message box, its text.
struct SeenDialog {
    // Copied from the dialog's window title once the dialog is visible.
    QString title;
    // Filled only when the dialog is a QMessageBox; for any other dialog it keeps whatever it held
    // before, empty for a fresh SeenDialog.
    QString text;
};

// Answers the next modal dialog that opens by clicking the button with this object
// name (or pressing Enter when none is given), and records what it showed. Polls,
// since the dialog opens only once the action under test gets that far.
void answerNextDialog(SeenDialog* seen, int buttonId = 0)
{
    // Heap-allocated and without a parent so that it outlives this function; it polls while the
    // modal dialog's own event loop runs, which is why callers arm it before triggering the action
    // that blocks on the dialog.
    auto* poll = new QTimer;
    // Polls every 5 ms, so the dialog is answered almost as soon as it is shown.
    poll->setInterval(5);
    // The lambda keeps the raw `seen` pointer; the caller's SeenDialog stays alive because the
    // triggering call does not return until the dialog has closed.
    QObject::connect(poll, &QTimer::timeout, [poll, seen, buttonId] {
        // No modal widget yet, or one created but not shown yet: return and try again on the next
        // timeout.
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the dialog is answered, so one timer answers exactly one dialog;
        // deleteLater frees it once control is back in the event loop.
        poll->stop();
        poll->deleteLater();
        if (seen) {
            seen->title = dialog->windowTitle();
            // Only a message box has a text; for other dialogs only the title is recorded.
            if (const auto* box = qobject_cast<QMessageBox*>(dialog))
                seen->text = box->text();
        }
        // An id of 0 means no button was asked for; when no button has that id the dialog gets
        // Enter, which presses its default button.
        if (auto* button = buttonId ? dialog->findChild<QPushButton*>(QString::number(buttonId)) : nullptr)
            button->click();
        else
            QTest::keyClick(dialog, Qt::Key_Enter);
    });
    poll->start();
}

} // namespace

// Each test gets a fresh window from init() and loses it in cleanup(); the temp directory and the
// sample ROM builder are shared by all tests of the run.
class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    // Directory where the tests write ROM copies and picture files.
    TempDir dir;
    // Builds the ROM image that writeRom() writes to disk.
    SampleRom sample;
    // Settings the window reads and writes, kept in memory; init() empties it, and some tests set
    // values and then build a new window so that it starts from them.
    MemorySettingsStore store;
    // Held by pointer so that tests can replace the window and cleanup() can destroy it between
    // tests.
    std::unique_ptr<MainWindow> window;

    // Writes the sample ROM into the temp directory under the given name and returns its full
    // path, so tests can open or drop the file.
    std::string writeRom(const std::string& name)
    {
        const std::string path = dir.file(name);
        sample.writeTo(path, true);
        return path;
    }
    // Opens a freshly written sample through the window, as the File menu would, then lets queued
    // work from the opening run.
    void openSample(const std::string& name = "game.smc")
    {
        window->openRomPath(QString::fromStdString(writeRom(name)));
        QCoreApplication::processEvents();
        // The progress boxes took the focus for a moment; give it back.
        window->activateWindow();
        // Keys sent with QTest::keyClick go to the active window, so the tests that follow need
        // the window active again.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Widget of whatever page the editor reports as the current tab, so the result follows tab
    // changes.
    PageWidget* currentPageWidget() { return window->pageWidget(window->editor().currentTab()); }

    // A picture file dropped on the window at the middle of the magnified view.
    void dropFile(const std::string& path)
    {
        // Carries the one file URL that the window receives as a drop.
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // The point (450, 200) is given in the page widget's coordinates and mapped into the
        // window's, because both events are sent to the window itself.
        const QPoint onView = currentPageWidget()->mapTo(window.get(), QPoint(450, 200));
        // A drop reaches only a window that accepted the drag's entry.
        QDragEnterEvent enter(onView, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the entry's acceptance can be checked on the next line.
        QCoreApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(onView, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        // Lets queued work started by the drop finish before the caller checks its result.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // Runs once before all tests, so test mode covers every window the run creates.
    void initTestCase()
    {
        // The link's work files go to a test cache, not the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Runs before every test function and before every data row of a data-driven test.
    void init()
    {
        setDebugChecks(true); // a data set changed outside an edit stops the test
        // A fresh store, so no test inherits a tab, grid or recent list saved by an earlier one.
        store = MemorySettingsStore{};
        // The window reads its start state from the store here, which is why tests that need
        // another start tab set the store first and build a new window.
        window = std::make_unique<MainWindow>(store);
        window->show();
        window->activateWindow();
        // Keyboard tests fail if the window never becomes active, so the wait is checked.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Destroying the window here also disposes of any window a test built to replace the first
    // one.
    void cleanup()
    {
        window.reset();
    }

    // Each row gives a stored top-left corner and where the window should start on a 1024x768
    // desktop: per the rows, a coordinate outside 0..1023 or 0..767 becomes 50 and a coordinate
    // inside is kept.
    void startPositionStaysOnTheDesktop_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        // Both coordinates lie far outside the desktop, so both become 50.
        QTest::newRow("minimised far away") << QPoint(-32000, -32000) << QPoint(50, 50);
        // x = 1024 is one past the last column, so only x becomes 50 and y = 10 stays.
        QTest::newRow("right of the desktop") << QPoint(1024, 10) << QPoint(50, 10);
        QTest::newRow("below the desktop") << QPoint(10, 900) << QPoint(10, 50);
        // The last pixel of the desktop still counts as on it, so nothing changes.
        QTest::newRow("on the right edge") << QPoint(1023, 767) << QPoint(1023, 767);
    }

    void startPositionStaysOnTheDesktop()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, expected);
        // Only the static helper is called; no window is moved in this test.
        QCOMPARE(MainWindow::startPosition(stored.x(), stored.y(), QRect(0, 0, 1024, 768)), expected);
    }

    // Before a ROM is open only the commands that need no ROM are usable and the tabs are hidden;
    // opening one enables the rest and shows four tabs.
    void menusWaitForTheFirstRom()
    {
        QVERIFY(!window->action(ids::fileSave)->isEnabled());
        QVERIFY(!window->action(ids::optionsBackground)->isEnabled());
        const QAction* import = window->action(ids::imageImport);
        // The import action's parent is the submenu that holds it; either the action itself or
        // that whole submenu may be the thing disabled.
        const auto* importMenu = qobject_cast<const QWidget*>(import->parent());
        QVERIFY(importMenu);
        QVERIFY(!import->isEnabled() || !importMenu->isEnabled());
        // Both palette actions share the import action's submenu, so a disabled submenu covers
        // them too.
        for (int id : {ids::imageImportPalette, ids::imageExportPalette})
            QCOMPARE(window->action(id)->parent(), import->parent());
        QVERIFY(window->action(ids::fileOpen)->isEnabled());
        QVERIFY(window->action(ids::optionsGrid)->isEnabled());
        QVERIFY(!window->tabs()->isVisible());
        // The same width the resize test expects as the smallest the window allows.
        QCOMPARE(window->size().width(), 685);

        openSample();
        QVERIFY(window->action(ids::fileSave)->isEnabled());
        QVERIFY(window->action(ids::optionsBackground)->isEnabled());
        QVERIFY(window->tabs()->isVisible());
        QCOMPARE(window->tabs()->count(), 4);
        QCOMPARE(window->tabs()->tabText(3), QString("Characters"));
        // Compared by prefix, because the title may have more after the file name, such as the
        // unsaved marker.
        QVERIFY(window->windowTitle().startsWith("Quillfern V. 2.12 - game.smc"));
    }

    // The page says what changed, the window what it enables: a command, a menu's or
    // an undo, is drawn once, however many of them asked for a repaint.
    void eachCommandIsDrawnOnce()
    {
        // Counts the page's renders around each command and expects exactly one per command.
        openSample();
        const EditorPage& page = currentPageWidget()->page();
        // Two flips first, so that the undo and then the redo each have a step to act on.
        for (int id : {ids::imageFlipHorizontal, ids::imageFlipVertical, ids::editUndo, ids::editRedo}) {
            const int before = page.renderCount();
            window->action(id)->trigger();
            // Events run twice, so a repaint that is posted while the first batch is handled is
            // also counted before the comparison.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(page.renderCount() - before, 1);
        }
    }

    void helpAboutNamesTheVersionTheLicenceAndEachLibrary()
    {
        // Before any ROM: Help stays usable while the other menus wait for one.
        SeenDialog about;
        // Armed before the trigger, since the about box is modal and the trigger returns only once
        // the box has been answered.
        answerNextDialog(&about);
        window->action(ids::helpAbout)->trigger();
        QCOMPARE(about.title, QString("About Quillfern"));
        // On failure the whole text is printed, so a wrong version string can be seen.
        QVERIFY2(about.text.contains(QString("Quillfern ") + programVersion), qPrintable(about.text));
        QVERIFY(about.text.contains("GPL-3.0-or-later"));
        QVERIFY(about.text.contains(QString("Qt ") + qVersion()));
        // Every entry of libraryVersions() must appear as its name, a space and its version.
        for (const LibraryVersion& library : libraryVersions())
            QVERIFY2(about.text.contains(QString::fromStdString(library.name + " " + library.version)),
                     qPrintable(about.text));
    }

    // With no ROM the save shortcut neither loads anything nor leaves a dialog open.
    void ctrlSBeforeTheFirstRomDoesNothing()
    {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->editor().romLoaded());
        // A message box left open here would still be the active modal widget.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The save confirmation is a message box titled like the window; the helper presses its
    // default button.
    void ctrlSSavesAndSaysSo()
    {
        openSample();
        SeenDialog told;
        answerNextDialog(&told);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(told.title, QString("Quillfern V. 2.12"));
        QCOMPARE(told.text, QString("ROM saved"));
    }

    // The Espers tab reuses the monster page widget's entry list, so the same combo box is
    // refilled when the tab changes while the monster page keeps its own current entry.
    void tabsSwitchPagesAndTheEspersListTheirOwn()
    {
        openSample();
        // The list is found on the monster page widget and then checked again after switching to
        // the Espers tab.
        auto* entries = control<QComboBox>(window->pageWidget(PictureKind::Monster), ids::monsterPage.entryList);
        QVERIFY(entries);
        QCOMPARE(entries->count(), 384);
        window->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(window->editor().currentTab() == PictureKind::Esper);
        QCOMPARE(entries->count(), 30);
        QCOMPARE(window->editor().monsterPage().currentEntry(), 384);
        window->tabs()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        // Each tab shows its own page widget and hides the others.
        QVERIFY(window->pageWidget(PictureKind::Portrait)->isVisible());
        QVERIFY(!window->pageWidget(PictureKind::Monster)->isVisible());
    }

    // Each preview shows its whole picture, the last column and row included (the
    // right edge of sprites 7, 15, 23, 31 and 39 on the sheet).
    void previewsShowTheirLastColumnAndRow_data()
    {
        // The tab index doubles as the PictureKind value in the test, so these rows follow the tab
        // order: 0 monster, 2 portrait, 3 character sheet.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("previewId");
        QTest::newRow("monster") << 0 << ids::monsterPage.preview;
        QTest::newRow("portrait") << 2 << ids::portraitPage.preview;
        QTest::newRow("character sheet") << 3 << ids::characterPage.preview;
    }
    void previewsShowTheirLastColumnAndRow()
    {
        QFETCH(int, tab);
        QFETCH(int, previewId);
        openSample();
        window->tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        auto* preview = control<SurfaceView>(window->pageWidget(PictureKind(tab)), previewId);
        QVERIFY(preview);
        // The page logic's preview surface, the source of what the preview widget draws.
        const Surface& surface = window->editor().currentPage()->previewSurface();
        QVERIFY(surface.width > 0);
        // grab() renders the widget into a pixmap, so this is what is actually on screen.
        const QImage shown = preview->grab().toImage();
        // The widget may be larger than the surface; only the surface's extent is compared.
        QVERIFY(shown.width() >= surface.width);
        QVERIFY(shown.height() >= surface.height);
        const int lastX = surface.width - 1;
        const int lastY = surface.height - 1;
        for (int i = 0; i < surface.height; ++i)
            QCOMPARE(shown.pixel(lastX, i) | 0xFF000000u, surface.pixel(lastX, i) | 0xFF000000u);
        for (int i = 0; i < surface.width; ++i)
            QCOMPARE(shown.pixel(i, lastY) | 0xFF000000u, surface.pixel(i, lastY) | 0xFF000000u);
    }

    // Opening a.smc and then b.smc must list b first and a second; reopening a from the menu moves
    // it to the top.
    void recentMenuListsOpenedRomsMostRecentFirst()
    {
        openSample("a.smc");
        openSample("b.smc");
        QAction* first = window->action(ids::recentFirst);
        QAction* second = window->action(ids::recentFirst + 1);
        QVERIFY(first && second);
        // The "&1 " prefix gives the first entry the mnemonic 1.
        QVERIFY(first->text().startsWith("&1 ") && first->text().endsWith("b.smc"));
        QVERIFY(second->text().endsWith("a.smc"));
        second->trigger();
        QCoreApplication::processEvents();
        QVERIFY(QString::fromStdString(window->editor().document().romPath()).endsWith("a.smc"));
        QVERIFY(window->action(ids::recentFirst)->text().endsWith("a.smc"));
    }

    // The grid dialog writes the settings only when OK is pressed; Cancel leaves them as they
    // were.
    void gridDialogChangesTheSettingsOnlyOnOk()
    {
        Settings& settings = window->editor().settings();
        {
            GridDialog dialog(window.get(), settings);
            control<QRadioButton>(&dialog, ids::gridKinds[2])->click();
            control<QPushButton>(&dialog, ids::gridCancel)->click();
        }
        // The grid value from a fresh store, which Cancel kept.
        QCOMPARE(int(settings.grid), 1);
        GridDialog dialog(window.get(), settings);
        // The radio button at index 2 of gridKinds yields grid value 2, as the check after OK
        // shows.
        control<QRadioButton>(&dialog, ids::gridKinds[2])->click();
        auto* spin = dialog.findChild<SpinButtons*>(QString::number(ids::gridSpin));
        QVERIFY(spin);
        spin->downButton()->click(); // 5 -> 4
        control<QPushButton>(&dialog, ids::gridOk)->click();
        QCOMPARE(int(settings.grid), 2);
        QCOMPARE(int(settings.gridMinMag), 4);
    }

    // A click on a backdrop box sets the background setting at once; OK then builds the backdrops
    // from it.
    void pickerClickChoosesAndOkAppliesTheBackdrop()
    {
        openSample();
        Editor& editor = window->editor();
        BackdropPickerDialog picker(window.get(), editor);
        // The box ids run on from pickerFirstBox, so pickerFirstBox + 6 is backdrop 6.
        auto* box = picker.findChild<SurfaceView*>(QString::number(ids::pickerFirstBox + 6));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(int(editor.settings().background), 6);
        control<QPushButton>(&picker, ids::pickerOk)->click();
        // Backdrop 6 is plain blue: every pixel of the small backdrop shows it.
        QCOMPARE(editor.backdrops().smallBackdrop.GetPixelColor(10, 10), RgbColor(30, 60, 240));
    }

    void clickInTheViewPaintsThroughTheWidget()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        MonsterPage& monsters = window->editor().monsterPage();
        auto* strip = control<SurfaceView>(page, ids::monsterPage.strip);
        // The 288-pixel strip holds 16 colour cells when depthItem is set and 8 otherwise; with 16
        // each cell is 18 pixels wide, so x = 3 * 18 + 2 = 56 lands in cell 3.
        const int cellWidth = 288 / (monsters.monsterControls().depthItem ? 16 : 8);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(3 * cellWidth + 2, 10));
        QCOMPARE(monsters.selectedColor(), 3);
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(9, 13));
        QCoreApplication::processEvents();
        const int m = monsters.magnification();
        // A view point maps to a picture pixel by dividing by the magnification: at 4, (9, 13)
        // becomes (2, 3).
        QCOMPARE(int(window->editor().data().monsters().graphic(0).picture().pixel(9 / m, 13 / m)), 3);
        QVERIFY(monsters.isDirty());
        // The trailing "*" marks unsaved changes in the title.
        QVERIFY(window->windowTitle().endsWith("*"));
    }

    // The window repaints between a press and its release, as it does whenever the
    // button is held for a moment; the title and Edit menu must still follow the end
    // of the stroke.
    void firstClickShowsInTheTitleAndTheEditMenu()
    {
        // A single click on the view, with events run between press and release, must mark the
        // title and enable Undo; Ctrl+Z must then clear both.
        openSample();
        PageWidget* page = currentPageWidget();
        MonsterPage& monsters = window->editor().monsterPage();
        const QString cleanTitle = window->windowTitle();
        const uint8_t before = window->editor().data().monsters().graphic(0).picture().pixel(1, 1);
        const int cellWidth = 288 / (monsters.monsterControls().depthItem ? 16 : 8);
        // Picks a colour that differs from the pixel's current one, so the change can be seen: if
        // it holds 3, paint 4.
        const int colour = before == 3 ? 4 : 3;
        QTest::mouseClick(control<SurfaceView>(page, ids::monsterPage.strip), Qt::LeftButton, {},
                          QPoint(colour * cellWidth + 2, 10));
        QCoreApplication::processEvents();
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        // At magnification 4 the point (5, 5) divides down to picture pixel (1, 1), the pixel
        // checked below.
        const QPoint point(monsters.magnification() + 1, monsters.magnification() + 1);
        QTest::mousePress(view, Qt::LeftButton, {}, point);
        // Runs the repaint between press and release that the comment above the test describes.
        QCoreApplication::processEvents();
        QTest::mouseRelease(view, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
        QCOMPARE(int(window->editor().data().monsters().graphic(0).picture().pixel(1, 1)), colour);
        QCOMPARE(window->windowTitle(), cleanTitle + "*");
        QVERIFY(window->action(ids::editUndo)->isEnabled());

        // With one step in the history, undoing it leaves Undo disabled and the title back to its
        // unmarked text.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(window->editor().data().monsters().graphic(0).picture().pixel(1, 1), before);
        QCOMPARE(window->windowTitle(), cleanTitle);
        QVERIFY(!window->action(ids::editUndo)->isEnabled());
    }

    // After a strip click picks colour 2, moving the red slider changes that palette entry, its
    // label and the strip's drawn cell.
    void stripClickThenSliderChangesTheColourShown()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        MonsterPage& monsters = window->editor().monsterPage();
        auto* strip = control<SurfaceView>(page, ids::monsterPage.strip);
        const int cellWidth = 288 / (monsters.monsterControls().depthItem ? 16 : 8);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2 * cellWidth + 4, 10));
        QCoreApplication::processEvents();
        auto* red = control<QSlider>(page, ids::monsterPage.sliders[0]);
        QVERIFY(red->isEnabled());
        // The slider runs in steps of one; 31 is the value shown in the label next to it.
        red->setValue(31);
        QCoreApplication::processEvents();
        QCOMPARE(control<QLabel>(page, ids::monsterPage.channelValues[0])->text(), QString("31"));
        const MonsterGraphic& entry = window->editor().data().monsters().graphic(0);
        // The stored red is the slider value times 8: 31 * 8 = 248.
        QCOMPARE(int(entry.paletteColour(2).red), 248);
        // Samples the middle of cell 2 (at 18-pixel cells, x = 45) and takes bits 16 to 23 of the
        // ARGB value, the red byte.
        QCOMPARE(monsters.stripSurface().pixel(2 * cellWidth + cellWidth / 2, 15) >> 16 & 0xFF, 248u);
    }

    // A file named .png that holds only text is refused, and the preview labels say so.
    void importPreviewShowsWhyAFileIsRefused()
    {
        openSample();
        const std::string notAPicture = dir.file("notes.png");
        FILE* file = fopen(notAPicture.c_str(), "wb");
        fputs("not a picture", file);
        fclose(file);
        // The page gives the handler that the import dialog works with; the dialog is built
        // straight from it, without a menu.
        auto handler = window->editor().monsterPage().importHandler();
        ImportRequest request{"Import Monster", {{"All files (*.*)", "*"}}};
        ImportDialog dialog(window.get(), request, *handler);
        dialog.previewFile(QString::fromStdString(notAPicture));
        QCOMPARE(control<QLabel>(&dialog, ids::importSizeLabel)->text(), QString("Not a valid image file"));
        // The colour line is emptied, so nothing from an earlier preview is left in it.
        QCOMPARE(control<QLabel>(&dialog, ids::importColourLabel)->text(), QString());
    }

    // A 64x64 true-colour picture has more colours than an entry can keep, so the dialog's options
    // change with the colour mode chosen.
    void importDialogColourOptionsFollowTheChosenMode()
    {
        openSample();
        const std::string picture = dir.file("sprite.png");
        QVERIFY(writeTrueColourPng(picture, shadedSprite(64, true)));
        auto handler = window->editor().monsterPage().importHandler();
        ImportRequest request{"Import Monster", {{"All files (*.*)", "*"}}};
        ImportDialog dialog(window.get(), request, *handler);
        dialog.previewFile(QString::fromStdString(picture));
        auto* colours = control<QComboBox>(&dialog, ids::importColours);
        auto* dither = control<QCheckBox>(&dialog, ids::importDither);
        auto* keepOrder = control<QCheckBox>(&dialog, ids::importKeepOrder);
        // In the first mode the file's colours are kept as they are, so dithering is off and
        // keeping the colour order is offered.
        QCOMPARE(colours->currentText(), QString("As in the file"));
        QVERIFY(!dither->isEnabled());
        QVERIFY(keepOrder->isEnabled());
        QCOMPARE(control<QLabel>(&dialog, ids::importSizeLabel)->text(), QString("Image has over 16 colors"));

        // Changing the mode writes it to the settings at once, not only when the dialog is
        // confirmed.
        colours->setCurrentIndex(1);
        QCOMPARE(colours->currentText(), QString("Reduce to the entry's colours"));
        QCOMPARE(window->editor().settings().importColours, ColourMode::Reduce);
        QVERIFY(dither->isEnabled());
        QVERIFY(!keepOrder->isEnabled());
        // Once colours are reduced the size line shows the dimensions instead of the colour count.
        QCOMPARE(control<QLabel>(&dialog, ids::importSizeLabel)->text(), QString("64 x 64, stored 64x64"));
        QVERIFY(control<QLabel>(&dialog, ids::importColourLabel)->text().contains(" colors used, stored with "));
        QVERIFY(control<QLabel>(&dialog, ids::importFigures)->text().startsWith("mean error "));
        dither->setChecked(true);
        QVERIFY(window->editor().settings().importDither);
        QVERIFY2(control<QCheckBox>(&dialog, ids::importBattleSafe)->isHidden(), "only a playable character has it");
    }

    // For a playable character the battle-safe option is shown, but it can be ticked only while
    // the colours are reduced.
    void importDialogOffersBattleSafeForAPlayableCharacterWithReduce()
    {
        openSample();
        CharacterPage& page = window->editor().characterPage();
        // Character 3 is chosen so that the page holds a playable character.
        page.selectCharacter(3);
        auto handler = page.importHandler();
        ImportRequest request{"Import Character", {{"All files (*.*)", "*"}}};
        ImportDialog dialog(window.get(), request, *handler);
        auto* battleSafe = control<QCheckBox>(&dialog, ids::importBattleSafe);
        QCOMPARE(battleSafe->text(), QString("Battle-safe (12 colours)"));
        QVERIFY(!battleSafe->isHidden());
        QVERIFY(!battleSafe->isEnabled());
        // The combo index is the ColourMode value, as index 1 was Reduce in the test above.
        control<QComboBox>(&dialog, ids::importColours)->setCurrentIndex(int(ColourMode::Reduce));
        QVERIFY(battleSafe->isEnabled());
        battleSafe->setChecked(true);
        QVERIFY(window->editor().settings().importBattleSafe);
    }

    // A 37-character file name must fit in the file list's first column beside its icon.
    void importDialogShowsWholeFileNames()
    {
        openSample();
        const QString name = "boss sprite rip, palette fixed 02.png"; // 37 characters
        // The temporary QFile creates the empty file and closes it at the end of the statement.
        QFile(QString::fromStdString(dir.file(name.toStdString()))).open(QIODevice::WriteOnly);
        auto handler = window->editor().monsterPage().importHandler();
        ImportRequest request{"Import Monster", {{"All files (*.*)", "*"}}};
        ImportDialog dialog(window.get(), request, *handler);
        dialog.setDirectory(QString::fromStdString(dir.path().string()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= 820);
        QVERIFY(dialog.height() >= 520);
        // "treeView" is the object name of the file list inside the dialog.
        auto* files = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(files && files->isVisible());
        // The column must be wider than the name's text plus the icon, so the name is not cut.
        QVERIFY(files->columnWidth(0) > files->fontMetrics().horizontalAdvance(name) + files->iconSize().width());
        QVERIFY(control<SurfaceView>(&dialog, ids::importPreview)->isVisible());
        // Closes the shown dialog before it is destroyed at the end of the test.
        dialog.reject();
    }

    // A press, two moves and a release make one history step: one Ctrl+Z restores every pixel, and
    // the Undo and Redo texts name the step.
    void ctrlZUndoesAWholeStroke()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        const std::vector<uint8_t> before = window->editor().data().monsters().graphic(0).picture().pixels;
        QVERIFY(!window->action(ids::editUndo)->isEnabled());
        auto* strip = control<SurfaceView>(page, ids::monsterPage.strip);
        // Picks a strip colour first so that the stroke paints.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(20, 10));
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(view, QPoint(120, 60));
        QTest::mouseMove(view, QPoint(200, 90));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 90));
        QCoreApplication::processEvents();
        QVERIFY(window->editor().data().monsters().graphic(0).picture().pixels != before);
        QVERIFY(window->action(ids::editUndo)->isEnabled());
        QCOMPARE(window->action(ids::editUndo)->text(), QString("&Undo Brush Stroke"));

        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(window->editor().data().monsters().graphic(0).picture().pixels, before);
        QVERIFY(!window->action(ids::editUndo)->isEnabled());
        // With nothing left to undo the action drops the step name.
        QCOMPARE(window->action(ids::editUndo)->text(), QString("&Undo"));
        QVERIFY(window->action(ids::editRedo)->isEnabled());
        QCOMPARE(window->action(ids::editRedo)->text(), QString("&Redo Brush Stroke"));
        // After undoing the only step there is nothing unsaved, so the marker goes.
        QVERIFY(!window->windowTitle().endsWith("*"));
    }

    // Extra window size goes to the view; the tools at its right move right, the import button
    // moves down and the colour controls stay.
    void aLargerWindowGivesItsRoomToTheView()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        auto* brush = control<QToolButton>(page, ids::monsterPage.toolButtons[0]);
        auto* red = control<QSlider>(page, ids::monsterPage.sliders[0]);
        auto* import = control<QPushButton>(page, ids::monsterPage.importButton);
        const QRect viewBefore = view->geometry();
        const QPoint brushBefore = brush->pos();
        const QPoint redBefore = red->pos();
        const QPoint importBefore = import->pos();
        // 256x256 is the view size the page is laid out for.
        QCOMPARE(viewBefore.size(), QSize(256, 256));

        window->resize(window->width() + 400, window->height() + 300);
        QCoreApplication::processEvents();
        QCOMPARE(view->size(), QSize(256 + 400, 256 + 300));
        QCOMPARE(view->pos(), viewBefore.topLeft());
        QCOMPARE(brush->pos(), brushBefore + QPoint(400, 0));
        QCOMPARE(red->pos(), redBefore); // the colour controls stay with the preview
        QCOMPARE(import->pos(), importBefore + QPoint(0, 300));
        EditorPage& logic = window->editor().monsterPage();
        // viewWidth is in device pixels: at a ratio of 1.5 a 656-pixel-wide view gives 984.
        QCOMPARE(logic.viewWidth(), int(view->width() * view->devicePixelRatioF()));
        // A render builds a view surface of the new width.
        logic.render();
        QCOMPARE(logic.viewSurface().width, logic.viewWidth());

        // Never smaller than the size every control was placed for.
        window->resize(300, 200);
        QCoreApplication::processEvents();
        QCOMPARE(view->size(), QSize(256, 256));
        QVERIFY(window->width() >= 685);
    }

    // The single-letter keys pick tools, Alt picks the picker while held, Shift+G toggles the
    // grid, Ctrl with +, -, 1 and 0 sets the zoom, and every shortcut appears in the shortcut
    // list.
    void keysOfPixelEditorsSelectToolsZoomAndTheGrid()
    {
        openSample();
        EditorPage& page = window->editor().monsterPage();
        const struct {
            Qt::Key key;
            EditTool tool;
        } tools[] = {{Qt::Key_E, EditTool::Eraser}, {Qt::Key_I, EditTool::Picker}, {Qt::Key_B, EditTool::Brush}};
        for (const auto& t : tools) {
            QTest::keyClick(window.get(), t.key);
            QCOMPARE(page.tool(), t.tool);
        }
        // Alt held is the picker until it is released.
        QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(page.tool(), EditTool::Picker);
        QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(page.tool(), EditTool::Brush);

        // Shift+G turns the grid off and a second Shift+G restores the value it had before.
        const uint8_t grid = window->editor().settings().grid;
        QTest::keyClick(window.get(), Qt::Key_G, Qt::ShiftModifier);
        QCOMPARE(window->editor().settings().grid, uint8_t(0));
        QTest::keyClick(window.get(), Qt::Key_G, Qt::ShiftModifier);
        QCOMPARE(window->editor().settings().grid, grid);

        // A known start, so that + and - give 5 and 4.
        page.setMagnification(4);
        QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(page.magnification(), 5);
        QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(page.magnification(), 4);
        QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(page.magnification(), 1);
        QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(page.magnification(), 4); // a 64x64 picture fits a 256 view at x4

        // Every key a menu answers is in Help > Keyboard Shortcuts.
        QStringList listed;
        // Each entry's keys text may list several sequences separated by ", ".
        for (const KeyboardShortcut& shortcut : keyboardShortcuts())
            listed += QString::fromStdString(shortcut.keys).split(", ");
        // Each shortcut of each action in the window, compared by its QKeySequence text.
        for (QAction* action : window->findChildren<QAction*>())
            for (const QKeySequence& keys : action->shortcuts())
                QVERIFY2(listed.contains(keys.toString()), qPrintable(keys.toString()));
    }

    // Run again under QT_SCALE_FACTOR 2 and 1.5 (see CMakeLists.txt): the view is
    // drawn one surface pixel per device pixel, each picture pixel a whole block.
    void viewIsCrispAtTheScreensPixelRatio()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        MonsterPage& logic = window->editor().monsterPage();
        // Grid off, so grid lines do not cross the blocks being checked.
        window->editor().settings().grid = 0;
        logic.setMagnification(4);
        page->refresh();
        const double ratio = view->devicePixelRatioF();
        QCOMPARE(logic.deviceScale(), ratio);
        const QImage grabbed = view->grab().toImage();
        // At a ratio of 1.5 the 256-pixel view grabs as 384 device pixels wide.
        QCOMPARE(grabbed.width(), int(std::lround(256 * ratio)));
        const Surface& surface = logic.viewSurface();
        const int block = logic.blockSize();
        // A block is the magnification times the ratio, rounded: 4 * 1.5 = 6, 4 * 2 = 8.
        QCOMPARE(block, int(std::lround(4 * ratio)));
        int figureBlocks = 0;
        const IndexedImage& picture = window->editor().data().monsters().graphic(logic.currentEntry()).picture();
        // Only the top-left 40x40 picture pixels are checked, skipping those with index 0.
        for (int py = 0; py < 40; ++py) {
            for (int px = 0; px < 40; ++px) {
                if (picture.pixel(px, py) == 0)
                    continue;
                ++figureBlocks;
                const QRgb first = grabbed.pixel(px * block, py * block);
                // The block's top-left device pixel must match the surface at that point.
                QCOMPARE(first, QRgb(surface.pixel(px * block, py * block)));
                // Walks the block's anti-diagonal from bottom-left to top-right; every pixel must
                // match the corner, so no row or column of the block differs.
                for (int d = 0; d < block; ++d)
                    QCOMPARE(grabbed.pixel(px * block + d, py * block + block - 1 - d), first);
            }
        }
        // Confirms the loop checked enough blocks to mean something.
        QVERIFY(figureBlocks > 20);
    }

    // Ctrl+C puts entry 3's picture on the clipboard as an 8-bit indexed image; Ctrl+V into entry
    // 10 gives the same colours as one undo step.
    void copyThenPasteMovesAPictureBetweenEntries()
    {
        openSample();
        MonsterPage& monsters = window->editor().monsterPage();
        monsters.selectEntry(3);
        // The picture as the editor would copy it, kept as the reference.
        const IndexedImage copied = window->editor().copyPicture();
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage onClipboard = QGuiApplication::clipboard()->image();
        QCOMPARE(onClipboard.width(), copied.width);
        QCOMPARE(onClipboard.format(), QImage::Format_Indexed8);

        monsters.selectEntry(10);
        QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const IndexedImage pasted = window->editor().copyPicture();
        QCOMPARE(pasted.width, copied.width);
        QCOMPARE(pasted.height, copied.height);
        for (int y = 0; y < copied.height; ++y)
            for (int x = 0; x < copied.width; ++x)
                QCOMPARE(pasted.GetPixelColor(x, y), copied.GetPixelColor(x, y));
        QVERIFY(monsters.canUndo());
        QCOMPARE(monsters.history()->stepCount(), size_t(1));
    }

    // Clicking the sheet selects the sprite under the pointer, draws the frame on it, and Right
    // moves the selection.
    void clickInTheSheetMovesTheFrame()
    {
        // The new window reads this and opens on the character sheet tab; the assignment destroys
        // the window init() made.
        store.numbers["Settings/tab"] = 3;
        window = std::make_unique<MainWindow>(store);
        window->show();
        openSample();
        PageWidget* page = currentPageWidget();
        auto* sheet = control<SurfaceView>(page, ids::characterPage.preview);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(17, 30));
        QCoreApplication::processEvents();
        CharacterPage& characters = window->editor().characterPage();
        // The point (17, 30) lies in sprite 9.
        QCOMPARE(characters.selectedSprite(), 9);
        // The white frame sits on sprite 9's outermost pixels.
        QCOMPARE(characters.previewSurface().pixel(16, 24), 0xFFFFFFFFu);
        QTest::keyClick(page, Qt::Key_Right);
        QCOMPARE(characters.selectedSprite(), 10);
    }

    // The copy button first asks which sprites to copy; cancelling that question leaves the page
    // unchanged.
    void characterCopyAsksTheOptionFirst()
    {
        store.numbers["Settings/tab"] = 3;
        window = std::make_unique<MainWindow>(store);
        window->show();
        openSample();
        SeenDialog asked;
        // Presses the dialog's Cancel button by its id rather than Enter.
        answerNextDialog(&asked, ids::optionCancel);
        control<QPushButton>(currentPageWidget(), ids::characterPage.copyButton)->click();
        QCOMPARE(asked.title, QString("Copy character sprite"));
        QVERIFY(!window->editor().characterPage().isDirty());
    }

    // Right after opening, the arrow keys reach the sheet without a click first.
    void arrowKeysMoveTheFrameWithoutAClickFirst()
    {
        store.numbers["Settings/tab"] = 3;
        window = std::make_unique<MainWindow>(store);
        window->show();
        openSample();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Right);
        // The second key goes to whatever holds the focus after the first, so the focus must stay
        // where the arrows are handled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(window->editor().characterPage().selectedSprite(), 9);
    }

    // After a click paints, the status line shows the page logic's description of that point,
    // worked out after the paint.
    void statusLineShowsThePixelAsPainted()
    {
        openSample();
        PageWidget* page = currentPageWidget();
        auto* view = control<SurfaceView>(page, ids::monsterPage.view);
        auto* status = page->findChild<QLabel*>("status");
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(41, 41));
        QCoreApplication::processEvents();
        // The expected text comes from the same logic call for the same point.
        const std::string after = window->editor().monsterPage().pointerStatus(41, 41);
        QCOMPARE(status->text(), QString::fromStdString(after));
    }

    // Texts of the small dialogs are never cut, also with a font half as large again.
    void dialogsFitTheirTextAtOneAndAHalfTimesTheFont()
    {
        // The application font is changed for the loop below and put back at the end, so later
        // tests keep the normal size.
        const QFont normal = QApplication::font();
        QFont larger = normal;
        larger.setPointSizeF(normal.pointSizeF() * 1.5);
        for (const QFont& font : {normal, larger}) {
            QApplication::setFont(font);
            // Each dialog is built after the font is set, so its layout uses that font.
            GridDialog grid(window.get(), window->editor().settings());
            OptionDialog option(window.get(), "Copy character sprite",
                                {"Copy only selected sprite", "Copy all sprites for this character", ""});
            CopyDialog copy(window.get(), "Copy", {"Mosshound", "Guard"});
            for (QDialog* dialog : std::initializer_list<QDialog*>{&grid, &option, &copy}) {
                // Only direct children are checked; hidden widgets and word-wrapped labels are
                // skipped, since wrapping lets a label be narrower than its hint.
                for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const auto* label = qobject_cast<QLabel*>(child);
                    const auto* button = qobject_cast<QAbstractButton*>(child);
                    if ((!label && !button) || child->isHidden() || (label && label->wordWrap()))
                        continue;
                    const QString text = label ? label->text() : button->text();
                    // Each label and button must be at least as large as its size hint and lie
                    // wholly inside the dialog.
                    QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(text));
                    QVERIFY2(child->height() >= child->sizeHint().height(), qPrintable(text));
                    QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(text));
                }
            }
        }
        QApplication::setFont(normal);
    }

    // The character animation advances on a 133 ms timer that stops while the window is minimised
    // or the panel is hidden by another tab.
    void animationTimerStopsWhileHiddenOrMinimised()
    {
        store.numbers["Settings/tab"] = 3;
        window = std::make_unique<MainWindow>(store);
        window->show();
        openSample();
        auto* page = qobject_cast<CharacterPageWidget*>(currentPageWidget());
        QVERIFY(page);
        const QTimer& timer = page->animationPanel().timer();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 133);
        const int stepBefore = window->editor().characterPage().animation().step();
        // 400 ms is about three ticks at 133 ms, enough for the animation to move.
        QTest::qWait(400);
        QVERIFY(window->editor().characterPage().animation().step() != stepBefore ||
                window->editor().characterPage().animation().frameShown() != 1);

        window->showMinimized();
        QCoreApplication::processEvents();
        // Minimising takes effect asynchronously, so QTRY_VERIFY retries until the timer has
        // stopped.
        QTRY_VERIFY(!timer.isActive());
        window->showNormal();
        QCoreApplication::processEvents();
        QTRY_VERIFY(timer.isActive());

        window->tabs()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        QVERIFY2(!timer.isActive(), "another page hides the panel");
    }

    // The gallery lists the current page's entries, filters by typed text, chooses an entry on
    // click, and refills when the tab changes.
    void galleryShowsFiltersAndChoosesEntries()
    {
        openSample();
        window->action(ids::viewGallery)->trigger();
        GalleryDialog& gallery = window->gallery();
        QVERIFY(gallery.isVisible());
        auto* list = control<QListWidget>(&gallery, ids::galleryList);
        QCOMPARE(list->count(), 384);
        QCOMPARE(list->currentRow(), 0);
        const QString name = QString::fromStdString(window->editor().data().monsters().graphic(7).name);
        // Typing entry 7's name must keep entry 7 visible; entry 0 stays only if its text also
        // contains that name.
        QTest::keyClicks(control<QLineEdit>(&gallery, ids::galleryFilter), name);
        QVERIFY(!list->item(7)->isHidden());
        QVERIFY(list->item(0)->text().contains(name) || list->item(0)->isHidden());
        const QRect place = list->visualItemRect(list->item(7));
        // Clicks the centre of item 7 in the list's viewport, where item clicks are handled.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(window->editor().monsterPage().currentEntry(), 7);

        // Another page shows its own entries.
        window->tabs()->setCurrentIndex(3);
        QCoreApplication::processEvents();
        // QTRY_COMPARE, since the list may refill after the tab change returns.
        QTRY_COMPARE(list->count(), 166); // every field sprite set and the vehicles
    }

    // The live link through the real file watcher: an editor that writes a new file and
    // renames it over the linked one, twice (the replaced file must be watched again).
    void liveLinkImportsEachSaveRenamedOverTheFile()
    {
        // Each save written to a new file and renamed over the linked one must be imported as one
        // more history step.
        openSample();
        window->tabs()->setCurrentIndex(2);
        // A program that starts and leaves the file alone.
#ifdef _WIN32
        window->editor().settings().externalEditor = "cmd /c rem %f";
#else
        window->editor().settings().externalEditor = "true %f";
#endif
        // Ctrl+E starts the external editing link for the current page.
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(window->editor().linkActive());
        PortraitPage& portraits = window->editor().portraitPage();
        const std::string file = window->editor().linkFileFor(portraits);
        QCOMPARE(window->linkStatus()->text(), QString("Linked to game-portrait-00.png"));
        QVERIFY(window->action(ids::imageStopExternalEditing)->isEnabled());

        IndexedImage painted = portraits.exportedPicture();
        for (int step = 1; step <= 2; ++step) {
            // Fills 40 pixels from offset 400 * step, with colour 3 + step: in a 40-wide picture
            // that is row 10 and then row 20, in colours 4 and 5.
            std::fill_n(painted.pixels.begin() + 40 * 10 * step, 40, uint8_t(3 + step));
            const std::string written = file + ".new";
            QVERIFY(WritePng(painted, written, painted.width, painted.height));
            // Where renaming over an existing file fails, the old file is removed first and the
            // rename tried again.
            QVERIFY(QFile::rename(QString::fromStdString(written), QString::fromStdString(file)) ||
                    (QFile::remove(QString::fromStdString(file)) &&
                     QFile::rename(QString::fromStdString(written), QString::fromStdString(file))));
            // Waits until the watcher has seen the file and the import has added this step's
            // history entry.
            QTRY_COMPARE(portraits.history()->stepCount(), size_t(step));
        }
        QCOMPARE(portraits.exportedPicture().pixels, painted.pixels);
        QVERIFY(window->linkStatus()->text().startsWith("Linked to game-portrait-00.png, last imported at "));
        QVERIFY(window->windowTitle().endsWith("*"));

        // Stopping the link updates the status line and disables the stop action.
        window->action(ids::imageStopExternalEditing)->trigger();
        QCOMPARE(window->linkStatus()->text(), QString("Link to game-portrait-00.png ended: external editing stopped."));
        QVERIFY(!window->action(ids::imageStopExternalEditing)->isEnabled());
    }

    // A picture dropped on the portrait tab is imported as one step; a ROM file dropped afterwards
    // is opened.
    void droppedPictureIsImportedAndDroppedRomOpened()
    {
        openSample();
        window->tabs()->setCurrentIndex(2);
        IndexedImage face;
        face.Create(40, 40);
        // A 40x40 picture whose red repeats every four columns (0, 8, 16, 24), on green 96.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                face.SetPixelColor(x, y, RgbColor(uint8_t(8 * (x % 4)), 96, 0));
        const std::string picture = dir.file("face.png");
        QVERIFY(WritePng(face, picture, 40, 40));
        dropFile(picture);
        QCOMPARE(window->editor().portraitPage().history()->stepCount(), size_t(1));

        window->editor().undo(); // nothing unsaved: opening another ROM asks nothing
        const std::string other = writeRom("other.sfc");
        dropFile(other);
        // As text, so that a failure shows both paths.
        QCOMPARE(QString::fromStdString(window->editor().document().romPath()), QString::fromStdString(other));
    }
};

// Builds the application object, runs every private slot of the class as a test, and returns the
// number of failures; the moc include follows because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
