/*
 * Carries out the editor's user-interface requests with Qt dialogs owned by the main window. These
 * are message boxes for questions, file and folder choosers, the editor's import, copy, export and
 * option dialogs, a report box and two kinds of progress display. Each file and folder chooser
 * turns a cancelled dialog into an empty optional, and every file dialog uses Qt's own widgets
 * rather than the platform's. The progress displays live in members until their close call, so
 * each is shown, then advanced or left open during the work, then closed.
 */
#include "app/qt_user_interface.h"

#include "image/palette_format.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSpacerItem>

#include "app/dialogs.h"
#include "app/import_dialog.h"
#include "pages/editor.h"

namespace {

// Maps the editor's icon kinds onto Qt's; the return after the switch covers a value outside the
// enumeration.
QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// A short text makes a narrow box whose title bar cuts the caption ("Q... 12"): the
// box is kept as wide as the caption and the title bar's buttons need.
void keepTitleWhole(QMessageBox& box)
{
    // QMessageBox lays itself out in a grid; with any other layout the box is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int titleWidth = box.fontMetrics().horizontalAdvance(QString(Editor::caption)) + 160;
    // A spacer in a new last row, spanning every column, sets the box's minimum width while adding
    // no height.
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int ask(QWidget* owner, const std::string& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // exec blocks until the box is closed and returns the standard value of the button pressed,
    // which each caller compares with the buttons it offered.
    QMessageBox box(icon, Editor::caption, QString::fromStdString(text), buttons, owner);
    // NoButton means the caller named no default, so Qt is left to choose one.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    keepTitleWhole(box);
    return box.exec();
}

} // namespace

QtUserInterface::QtUserInterface() = default;
QtUserInterface::~QtUserInterface() = default;

Answer QtUserInterface::askYesNoCancel(const std::string& text)
{
    // Any result other than Yes or No counts as Cancel.
    switch (ask(mainWindow_, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

bool QtUserInterface::askYesNo(const std::string& text, MessageIcon icon, Answer defaultAnswer)
{
    // Only Answer::No makes No the default; any other answer, Cancel included, makes Yes the
    // default.
    const QMessageBox::StandardButton defaultButton = defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes;
    return ask(mainWindow_, text, iconOf(icon), QMessageBox::Yes | QMessageBox::No, defaultButton) == QMessageBox::Yes;
}

bool QtUserInterface::askOkCancel(const std::string& text)
{
    // Any result other than Ok answers false.
    return ask(mainWindow_, text, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtUserInterface::tell(const std::string& text, MessageIcon icon)
{
    // The result is dropped: Ok is the only button offered.
    ask(mainWindow_, text, iconOf(icon), QMessageBox::Ok);
}

std::optional<std::string> QtUserInterface::chooseRomFile(const std::string& startFolder)
{
    const QString path = QFileDialog::getOpenFileName(
        mainWindow_, "Select location of Final Fantasy III ROM", QString::fromStdString(startFolder),
        "ROM file (*.smc *.sfc);;All files (*)", nullptr, QFileDialog::DontUseNativeDialog);
    // An empty path is how the file dialog reports that it was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseSaveRomFile(const std::string& proposal)
{
    const QString path = QFileDialog::getSaveFileName(mainWindow_, "Save ROM As", QString::fromStdString(proposal),
                                                      "ROM file (*.smc *.sfc);;All files (*)", nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::choosePaletteToImport(const std::string& startFolder)
{
    // The open patterns from paletteOpenPatterns form one filter entry, followed by an entry for
    // all files.
    const QString filter = "Palette files (" + QString::fromStdString(paletteOpenPatterns()) + ");;All files (*)";
    const QString path = QFileDialog::getOpenFileName(mainWindow_, "Import Palette", QString::fromStdString(startFolder),
                                                      filter, nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::choosePaletteToExport(const std::string& startFolder)
{
    // The filter chosen names the kind; a name without an extension gets the filter's.
    QStringList filters;
    for (const std::string& filter : paletteSaveFilters())
        filters.append(QString::fromStdString(filter));
    // The first filter is the starting choice, and the dialog writes back the one the user ended
    // on.
    QString chosenFilter = filters.first();
    QString path = QFileDialog::getSaveFileName(mainWindow_, "Export Palette", QString::fromStdString(startFolder),
                                                filters.join(";;"), &chosenFilter, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo(path).suffix().isEmpty())
        path += "." + chosenFilter.section("*.", 1).chopped(1);
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseExpandedRomFile(const std::string& proposal)
{
    const QString path = QFileDialog::getSaveFileName(mainWindow_, "Expand ROM", QString::fromStdString(proposal),
                                                      "ROM file (*.smc *.sfc);;All files (*)", nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseAnimationExport(const std::string& proposal, int& scale)
{
    QString path = QFileDialog::getSaveFileName(mainWindow_, "Export Animation", QString::fromStdString(proposal),
                                                "GIF animation (*.gif)", nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    // Appended unless the name already ends in .gif in any letter case, so "walk.GIF" stays as
    // typed.
    if (!path.endsWith(".gif", Qt::CaseInsensitive))
        path += ".gif";
    bool chosen = false;
    // The scale runs from 1 to 8 in steps of 1, starting at the caller's value. Cancelling this
    // second question cancels the export even after a path was chosen, and leaves scale unchanged.
    const int picked = QInputDialog::getInt(mainWindow_, "Export Animation", "Scale (each pixel as N x N pixels):",
                                            scale, 1, 8, 1, &chosen);
    if (!chosen)
        return std::nullopt;
    scale = picked;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::chooseOriginalRom(const std::string& startPath)
{
    const QString path = QFileDialog::getOpenFileName(
        mainWindow_, "Select the original, unmodified ROM", QString::fromStdString(startPath),
        "ROM file (*.smc *.sfc);;All files (*)", nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtUserInterface::choosePatchFile(const std::string& proposal)
{
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(mainWindow_, "Create Patch", QString::fromStdString(proposal),
                                                "BPS patch (*.bps);;IPS patch (*.ips)", &chosenFilter,
                                                QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    // A name typed without an extension takes the chosen type's.
    const QString extension = chosenFilter.startsWith("IPS") ? ".ips" : ".bps";
    // A name already ending in .bps or .ips keeps its ending whatever filter is chosen: "out.ips"
    // under the BPS filter stays .ips.
    if (!path.endsWith(".bps", Qt::CaseInsensitive) && !path.endsWith(".ips", Qt::CaseInsensitive))
        path += extension;
    return path.toStdString();
}

bool QtUserInterface::runImportDialog(const ImportRequest& request, ImportHandler& handler)
{
    ImportDialog dialog(mainWindow_, request, handler);
    // The handler goes to the dialog; the only result here is whether the dialog was accepted.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtUserInterface::chooseCopySource(const std::string& caption, const std::vector<std::string>& sources)
{
    CopyDialog dialog(mainWindow_, QString::fromStdString(caption), sources);
    // The result of exec is not used: the dialog's own chosen() tells what, if anything, was
    // picked.
    dialog.exec();
    return dialog.chosen();
}

bool QtUserInterface::showExportDialog(const std::string& caption, std::string& path, ExportFileType& type,
                                       bool allowRaw)
{
    ExportDialog dialog(mainWindow_, QString::fromStdString(caption), path, type, allowRaw);
    // path and type are written back only on acceptance; on cancel they keep the caller's values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    path = dialog.path();
    type = dialog.type();
    return true;
}

int QtUserInterface::showOptionDialog(const std::string& caption, const std::string& choice1,
                                      const std::string& choice2, const std::string& choice3)
{
    QStringList choices{QString::fromStdString(choice1), QString::fromStdString(choice2)};
    // An empty third choice makes a two-choice dialog.
    if (!choice3.empty())
        choices << QString::fromStdString(choice3);
    OptionDialog dialog(mainWindow_, QString::fromStdString(caption), choices);
    dialog.exec();
    return dialog.choice();
}

void QtUserInterface::showProgress(const std::string& text, int verticalOffset)
{
    // A new box replaces any box still open from an earlier call, which is destroyed here.
    progress_ = std::make_unique<ProgressBox>(mainWindow_, QString::fromStdString(text), verticalOffset);
    progress_->show();
    // Painted at once: the work that follows runs without processing events.
    progress_->repaint();
    // User input is held back, so no click is handled while the box first appears.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::closeProgress()
{
    // Destroying the box closes it; with no box open this does nothing.
    progress_.reset();
}

namespace {

// A folder dialog that also takes the name of a folder not made yet: the file
// dialog's own check that the folder exists is left out.
class NewOrExistingFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // Goes straight to QDialog::accept, skipping QFileDialog's own accept and its checks, so
    // whatever path is in the dialog is taken.
    void accept() override { QDialog::accept(); }
};

} // namespace

std::optional<std::string> QtUserInterface::chooseFolder(const std::string& caption, const std::string& startFolder,
                                                         bool mayBeNew)
{
    if (!mayBeNew) {
        const QString folder = QFileDialog::getExistingDirectory(
            mainWindow_, QString::fromStdString(caption), QString::fromStdString(startFolder),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (folder.isEmpty())
            return std::nullopt;
        return folder.toStdString();
    }
    NewOrExistingFolderDialog dialog(mainWindow_, QString::fromStdString(caption), QString::fromStdString(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancel and an accept with nothing selected both give an empty optional.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

bool QtUserInterface::showReport(const std::string& summary, const std::string& details, bool offerApply)
{
    QDialog dialog(mainWindow_);
    dialog.setWindowTitle(Editor::caption);
    // The layout and the widgets added to it belong to the dialog and go with it when the function
    // returns.
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromStdString(summary));
    label->setWordWrap(true);
    layout->addWidget(label);
    if (!details.empty()) {
        auto* lines = new QPlainTextEdit(QString::fromStdString(details));
        lines->setReadOnly(true);
        // A refusal explains itself in a long line: wrapped at the box's width, every
        // word is read without scrolling sideways; the box can be made larger.
        lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        lines->setMinimumSize(560, 220);
        layout->addWidget(lines);
        dialog.resize(760, 440);
    }
    // With offerApply the box offers Apply and Cancel, otherwise a single Ok.
    auto* buttons = new QDialogButtonBox(offerApply ? QDialogButtonBox::Apply | QDialogButtonBox::Cancel
                                                    : QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (offerApply)
        QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Ok accepts too, so the && offerApply makes the answer false whenever Apply was not offered.
    return dialog.exec() == QDialog::Accepted && offerApply;
}

void QtUserInterface::showProgressBar(const std::string& text, int total)
{
    // Ranges from 0 to total, and any earlier bar is destroyed by the assignment.
    progressBar_ = std::make_unique<QProgressDialog>(QString::fromStdString(text), "Cancel", 0, total, mainWindow_);
    progressBar_->setWindowTitle(Editor::caption);
    progressBar_->setWindowModality(Qt::WindowModal);
    // A minimum duration of zero shows the bar at once instead of after Qt's usual delay.
    progressBar_->setMinimumDuration(0);
    progressBar_->setValue(0);
}

bool QtUserInterface::advanceProgressBar(int done)
{
    // With no bar shown, the work simply goes on.
    if (!progressBar_)
        return true;
    progressBar_->setValue(done);
    // The work runs on this thread: the bar is painted and Cancel heard between files.
    QApplication::processEvents();
    // Returns false once Cancel has been pressed, telling the caller to stop.
    return !progressBar_->wasCanceled();
}

void QtUserInterface::closeProgressBar()
{
    // Destroying the dialog closes the bar; advanceProgressBar then returns true until a new bar
    // is shown.
    progressBar_.reset();
}
