/*
 * Builds the editor's small modal dialogs: a progress note, a choice of up to three options, the
 * export path and file type, and a filtered list for choosing a copy source. Each dialog lays out
 * its controls in dialog units, names them with the numbers from control_ids.h, fits them to their
 * text and opens offset from the main window. The results are read back after exec: choice() gives
 * the option or -1, path() and type() give the export target, and chosen_ gives the index of the
 * source to copy.
 */
#include "app/dialogs.h"

#include "about/program_version.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/fit_to_text.h"
#include "pages/exchange/export_file_name.h"
#include "pages/name_filter.h"

namespace {

// The offset is measured from the main window's top-left corner. With no main window, the dialog
// keeps the position Qt gives it.
void placeBesideMainWindow(QDialog* dialog, QWidget* mainWindow, int right, int down)
{
    if (mainWindow)
        dialog->move(mainWindow->geometry().topLeft() + QPoint(right, down));
}

} // namespace

ProgressBox::ProgressBox(QWidget* mainWindow, const QString& text, int verticalOffset) : QDialog(mainWindow)
{
    setWindowTitle(programCaption);
    // Without the close and system buttons, the box can only be closed by its owner.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QRect size = dialogUnits(0, 0, 186, 49);
    setFixedSize(size.size());
    auto* label = new QLabel(text, this);
    identify(label, ids::progressText);
    label->setAlignment(Qt::AlignCenter);
    placeAt(label, 7, 7, 172, 35);
    // fitToText runs after the controls are placed, so that it works on their final geometry.
    fitToText(this);
    placeBesideMainWindow(this, mainWindow, 150, verticalOffset);
}

OptionDialog::OptionDialog(QWidget* mainWindow, const QString& caption, const QStringList& choices)
    : QDialog(mainWindow), group_(new QButtonGroup(this))
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(dialogUnits(0, 0, 186, 63).size());
    for (int i = 0; i < 3; ++i) {
        // Slots past the given choices, or with empty text, still exist for the ids and the group,
        // but they are hidden.
        auto* button = new QRadioButton(i < choices.size() ? choices[i] : QString(), this);
        identify(button, ids::optionChoices[i]);
        // The buttons sit at y 7 and 25, and the third at 44.
        placeAt(button, 7, i == 2 ? 44 : 7 + 18 * i, 122, 12);
        group_->addButton(button, i);
        button->setVisible(i < choices.size() && !choices[i].isEmpty());
    }
    // The first choice is checked from the start, so OK never reads a checkedId of -1.
    group_->button(0)->setChecked(true);
    auto* ok = new QPushButton("OK", this);
    identify(ok, ids::optionOk);
    placeAt(ok, 129, 7, 50, 14);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    identify(cancel, ids::optionCancel);
    placeAt(cancel, 129, 24, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] {
        result_ = group_->checkedId();
        done(Accepted);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // -1 means cancelled. Escape does not pass through here, so result_ then keeps whatever it
        // held before.
        result_ = -1;
        done(Rejected);
    });
    fitToText(this);
    placeBesideMainWindow(this, mainWindow, 150, 100);
}

int OptionDialog::choice() const
{
    return result_;
}

ExportDialog::ExportDialog(QWidget* mainWindow, const QString& caption, const std::string& path, ExportFileType type,
                           bool allowRaw)
    : QDialog(mainWindow), caption_(caption)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(dialogUnits(0, 0, 166, 76).size());
    auto* exportTo = new QLabel("Export to:", this);
    placeAt(exportTo, 7, 7, 50, 9);
    pathEdit_ = new QLineEdit(QString::fromStdString(path), this);
    identify(pathEdit_, ids::exportPath);
    placeAt(pathEdit_, 7, 17, 94, 12);
    // Typed paths are limited to 1023 characters.
    pathEdit_->setMaxLength(1023);
    auto* browseButton = new QPushButton("Browse ...", this);
    identify(browseButton, ids::exportBrowse);
    placeAt(browseButton, 106, 16, 52, 15);
    auto* fileType = new QLabel("File type:", this);
    placeAt(fileType, 7, 35, 36, 10);
    types_ = new QComboBox(this);
    identify(types_, ids::exportType);
    placeAt(types_, 43, 33, 46, 14);
    // A list index is cast back to ExportFileType, so the list follows the enum's order. Bin comes
    // last, so leaving it out does not shift the other types.
    for (ExportFileType listed :
         {ExportFileType::Bmp, ExportFileType::Pcx, ExportFileType::Png, ExportFileType::Gif, ExportFileType::Bin}) {
        if (listed != ExportFileType::Bin || allowRaw)
            types_->addItem(listTextOf(listed));
    }
    // A type past the list, such as Bin when raw files are not allowed, leaves no type selected.
    types_->setCurrentIndex(int(type) < types_->count() ? int(type) : -1);
    auto* ok = new QPushButton("OK", this);
    identify(ok, ids::exportOk);
    placeAt(ok, 7, 54, 50, 14);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    identify(cancel, ids::exportCancel);
    placeAt(cancel, 107, 55, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(types_, &QComboBox::activated, this, [this](int item) { typeChanged(item); });
    // The type list follows a picture extension typed in the name.
    connect(pathEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The current type is the fallback when the name has no known extension. A type the list
        // lacks is ignored.
        const ExportFileType named = fileTypeFromName(text.toStdString(), this->type());
        if (int(named) < types_->count())
            types_->setCurrentIndex(int(named));
    });
    fitToText(this);
    placeBesideMainWindow(this, mainWindow, 150, 100);
}

std::string ExportDialog::path() const
{
    return pathEdit_->text().toStdString();
}

ExportFileType ExportDialog::type() const
{
    // With no selection, currentIndex is -1, and max maps it to index 0, the first type listed.
    return ExportFileType(std::max(0, types_->currentIndex()));
}

void ExportDialog::typeChanged(int item)
{
    // This rewrites the extension of the current path to the chosen type's extension.
    pathEdit_->setText(QString::fromStdString(withFileType(path(), ExportFileType(item))));
}

void ExportDialog::browse()
{
    const char* extension = extensionOf(type());
    // The filter shows only the current type's extension, for example ".png (*.png)". Qt's own
    // dialog is used rather than the platform's.
    const QString chosen = QFileDialog::getSaveFileName(this, caption_, pathEdit_->text(),
                                                        QString(".%1 (*.%1)").arg(extension), nullptr,
                                                        QFileDialog::DontUseNativeDialog);
    // An empty result means the file dialog was cancelled, so the path stays as it was.
    if (chosen.isEmpty())
        return;
    pathEdit_->setText(chosen);
    // A name asking for a type the list does not offer keeps the type shown.
    const ExportFileType named = fileTypeFromName(chosen.toStdString(), type());
    if (int(named) < types_->count())
        types_->setCurrentIndex(int(named));
}

CopyDialog::CopyDialog(QWidget* mainWindow, const QString& caption, const std::vector<std::string>& sources)
    : QDialog(mainWindow), sources_(sources)
{
    setWindowTitle(caption);
    // Tall enough for a screenful of the 415 monster names, with a filter above them.
    setFixedSize(dialogUnits(0, 0, 185, 230).size());
    auto* filter = new QLineEdit(this);
    identify(filter, ids::copyFilter);
    filter->setPlaceholderText("Filter by name");
    filter->setClearButtonEnabled(true);
    placeAt(filter, 7, 7, 98, 13);
    list_ = new QListWidget(this);
    identify(list_, ids::copyList);
    placeAt(list_, 7, 24, 98, 199);
    for (const std::string& source : sources)
        list_->addItem(QString::fromStdString(source));
    // The first source is selected at the start, so Copy works without a click.
    list_->setCurrentRow(0);
    auto* copy = new QPushButton("Copy Image", this);
    identify(copy, ids::copyButton);
    placeAt(copy, 115, 7, 63, 22);
    copy->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    identify(cancel, ids::copyCancel);
    placeAt(cancel, 115, 38, 63, 23);
    connect(copy, &QPushButton::clicked, this, [this] { copySelected(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { copySelected(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) { filterChanged(text); });
    // Enter in the filter copies the first match that the filter selected.
    connect(filter, &QLineEdit::returnPressed, this, [this] { copySelected(); });
    fitToText(this);
    placeBesideMainWindow(this, mainWindow, 150, 100);
    // Focus starts in the filter, so typing narrows the list at once.
    filter->setFocus();
}

// Rows keep their places (the chosen row is the source's number); the ones whose
// names do not match are hidden, and the first match is selected.
void CopyDialog::filterChanged(const QString& text)
{
    // binary_search needs matchingNames to return row indexes in ascending order.
    const std::vector<int> shown = matchingNames(sources_, text.toStdString());
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setHidden(!std::binary_search(shown.begin(), shown.end(), row));
    // No match leaves no row selected, so copySelected does nothing.
    list_->setCurrentRow(shown.empty() ? -1 : shown.front());
}

void CopyDialog::copySelected()
{
    // Without a selection there is nothing to copy; the dialog stays open.
    if (list_->currentRow() < 0 || list_->currentItem()->isHidden())
        return;
    // Rows are never removed, so the row number is the source's index in sources_.
    chosen_ = list_->currentRow();
    accept();
}
