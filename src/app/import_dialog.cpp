/*
 * Extends the non-native file dialog with a preview panel driven by an ImportHandler. Moving the
 * cursor to another file calls previewFile, and so does changing any colour option. previewFile
 * asks the handler for a preview of the current path and shows its picture and four texts. The
 * colour widgets write straight into the handler and then read every option back through
 * showColourOptions, since one option can enable or disable the others. accept hands the chosen
 * file to the handler, and the dialog closes only when the handler takes it.
 */
#include "app/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/surface_view.h"
#include "pages/exchange/import_handler.h"
#include "pages/exchange/import_request.h"

namespace {

QStringList filtersOf(const ImportRequest& request)
{
    QStringList filters;
    for (const ImportRequest::Filter& filter : request.filters) {
        QString patterns = QString::fromStdString(filter.pattern);
        patterns.replace(';', ' ');
        filters << QString("%1 (%2)").arg(QString::fromStdString(filter.name), patterns);
    }
    return filters;
}

} // namespace

ImportDialog::ImportDialog(QWidget* parent, const ImportRequest& request, ImportHandler& handler)
    : QFileDialog(parent, QString::fromStdString(request.title)), handler_(handler)
{
    // The preview panel is inserted into the dialog's own layout, and that layout exists only with
    // Qt's widget-based dialog, not with a native one.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(filtersOf(request));
    // An empty start folder leaves the dialog's default directory.
    if (!request.startFolder.empty())
        setDirectory(QString::fromStdString(request.startFolder));

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    picture_ = new SurfaceView(panel);
    identify(picture_, ids::importPreview);
    picture_->setFixedSize(128, 128);
    sizeLabel_ = new QLabel(panel); // nothing to describe before a file is chosen
    identify(sizeLabel_, ids::importSizeLabel);
    colourLabel_ = new QLabel(panel);
    identify(colourLabel_, ids::importColourLabel);
    sizeLabel_->setFixedWidth(200);
    sizeLabel_->setWordWrap(true);
    figures_ = new QLabel(panel);
    identify(figures_, ids::importFigures);
    note_ = new QLabel(panel);
    note_->setObjectName("note");
    note_->setFixedWidth(200);
    note_->setWordWrap(true);
    column->addWidget(picture_);
    column->addWidget(sizeLabel_);
    column->addWidget(colourLabel_);
    column->addWidget(figures_);
    // The colour options go between the figures and the note. When the handler offers none,
    // nothing is added here.
    addColourOptions(panel, column);
    column->addWidget(note_);
    column->addStretch();
    // Qt's widget dialog lays itself out in a grid. The panel takes a new column on the right that
    // spans all of its rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { previewFile(path); });
    // Room for whole file names beside the side bar and the preview panel.
    resize(880, 540);
}

void ImportDialog::addColourOptions(QWidget* panel, QVBoxLayout* column)
{
    const ImportOptions options = handler_.options();
    // Without offered options, the four option pointers stay null, and neither showColourOptions
    // nor any of the connections below is reached.
    if (!options.offered)
        return;
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Colours:", panel);
    colours_ = new QComboBox(panel);
    identify(colours_, ids::importColours);
    for (const char* text : ImportOptions::colourModeTexts)
        colours_->addItem(QString::fromUtf8(text));
    label->setBuddy(colours_);
    row->addWidget(label);
    row->addWidget(colours_, 1);
    column->addLayout(row);
    dither_ = new QCheckBox("Dither", panel);
    identify(dither_, ids::importDither);
    dither_->setToolTip("Spreads each pixel's colour error over its neighbours, so gradients keep their look.");
    column->addWidget(dither_);
    keepOrder_ = new QCheckBox("Keep the file's colour order", panel);
    identify(keepOrder_, ids::importKeepOrder);
    keepOrder_->setToolTip("Paletted files keep their own colour numbers, so a picture drawn with the game's palette "
                           "order keeps it. Index 0 stays the transparent colour.");
    column->addWidget(keepOrder_);
    battleSafe_ = new QCheckBox(QString::fromUtf8(ImportOptions::battleSafeText), panel);
    identify(battleSafe_, ids::importBattleSafe);
    battleSafe_->setToolTip("Reduces to colours 0-11, the ones battle shows; colours 12-15 stay as they are.");
    // The battle-safe box is created even when it is not offered, so the pointer is valid whenever
    // the other options exist. It is just hidden.
    battleSafe_->setVisible(options.battleSafeOffered);
    column->addWidget(battleSafe_);
    // The handler's current values are shown before the signals are connected, so setting them
    // sends nothing back to the handler.
    showColourOptions();

    connect(colours_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A new mode can change which of the other boxes are enabled or checked, so all four are
        // read back before the file is previewed again.
        handler_.setColourMode(ColourMode(index));
        showColourOptions();
        // Before any file was under the cursor, currentPath_ is empty and is previewed as no file.
        previewFile(currentPath_);
    });
    connect(dither_, &QCheckBox::toggled, this, [this](bool checked) {
        handler_.setDither(checked);
        previewFile(currentPath_);
    });
    connect(keepOrder_, &QCheckBox::toggled, this, [this](bool checked) {
        handler_.setKeepColourOrder(checked);
        previewFile(currentPath_);
    });
    connect(battleSafe_, &QCheckBox::toggled, this, [this](bool checked) {
        handler_.setBattleSafe(checked);
        previewFile(currentPath_);
    });
}

void ImportDialog::showColourOptions()
{
    const ImportOptions options = handler_.options();
    // Blocking signals keeps the setters below from firing the toggled handlers. Those would write
    // the same values back to the handler and preview the file again.
    const QSignalBlocker quietColours(colours_);
    const QSignalBlocker quietDither(dither_);
    const QSignalBlocker quietOrder(keepOrder_);
    const QSignalBlocker quietBattleSafe(battleSafe_);
    colours_->setCurrentIndex(int(options.colours));
    dither_->setChecked(options.dither);
    dither_->setEnabled(options.ditherEnabled);
    keepOrder_->setChecked(options.keepColourOrder);
    keepOrder_->setEnabled(options.keepColourOrderEnabled);
    battleSafe_->setChecked(options.battleSafe);
    battleSafe_->setEnabled(options.battleSafeEnabled);
}

void ImportDialog::previewFile(const QString& path)
{
    currentPath_ = path;
    const QFileInfo info(path);
    // A folder or a path that does not exist is passed as an empty string, so the handler
    // describes the absence of a file and reads no folder.
    const ImportPreview preview = handler_.preview(info.isFile() ? path.toStdString() : std::string());
    // A preview without pixels keeps the last picture on screen, while the four texts are always
    // replaced.
    if (!preview.picture.pixels.empty()) {
        // The view is given a pointer to the member copy rather than to the local preview, which
        // ends with this method.
        shown_ = preview.picture;
        picture_->showSurface(&shown_);
    }
    sizeLabel_->setText(QString::fromStdString(preview.sizeLabel));
    colourLabel_->setText(QString::fromStdString(preview.colourLabel));
    figures_->setText(QString::fromStdString(preview.figures));
    note_->setText(QString::fromStdString(preview.note));
}

void ImportDialog::accept()
{
    const QStringList files = selectedFiles();
    // Anything other than exactly one existing file is left to the base dialog's own handling.
    if (files.size() != 1 || !QFileInfo(files.front()).isFile()) {
        QFileDialog::accept(); // a folder: the dialog goes into it
        return;
    }
    // When the handler refuses the file, the dialog stays open for another choice.
    if (handler_.accept(files.front().toStdString()))
        QFileDialog::accept();
}
