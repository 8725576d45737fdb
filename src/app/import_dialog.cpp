#include "app/import_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "../../resources/control_ids.h"
#include "app/dialog_units.h"
#include "app/surface_view.h"
#include "pages/import_handler.h"
#include "pages/import_request.h"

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

ImportDialog::ImportDialog(QWidget* parent, const ImportRequest& request, ImportHandler& handler,
                           bool* keepColourOrder)
    : QFileDialog(parent, QString::fromStdString(request.title)), handler_(handler)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(filtersOf(request));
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
    sizeLabel_->setFixedWidth(160);
    sizeLabel_->setWordWrap(true);
    note_ = new QLabel(panel);
    note_->setObjectName("note");
    note_->setFixedWidth(160);
    note_->setWordWrap(true);
    column->addWidget(picture_);
    column->addWidget(sizeLabel_);
    column->addWidget(colourLabel_);
    if (keepColourOrder) {
        auto* keep = new QCheckBox("Keep the file's colour order", panel);
        identify(keep, ids::importKeepOrder);
        keep->setChecked(*keepColourOrder);
        keep->setToolTip("Paletted files keep their own colour numbers, so a picture drawn with the game's palette "
                         "order keeps it. Index 0 stays the transparent colour.");
        connect(keep, &QCheckBox::toggled, this, [this, keepColourOrder](bool checked) {
            *keepColourOrder = checked;
            previewFile(currentPath_);
        });
        column->addWidget(keep);
    }
    column->addWidget(note_);
    column->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { previewFile(path); });
    // Room for whole file names beside the side bar and the preview panel.
    resize(820, 520);
}

void ImportDialog::previewFile(const QString& path)
{
    currentPath_ = path;
    const QFileInfo info(path);
    const ImportPreview preview = handler_.preview(info.isFile() ? path.toStdString() : std::string());
    if (!preview.picture.pixels.empty()) {
        shown_ = preview.picture;
        picture_->showSurface(&shown_);
    }
    sizeLabel_->setText(QString::fromStdString(preview.sizeLabel));
    colourLabel_->setText(QString::fromStdString(preview.colourLabel));
    note_->setText(QString::fromStdString(preview.note));
}

void ImportDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() != 1 || !QFileInfo(files.front()).isFile()) {
        QFileDialog::accept(); // a folder: the dialog goes into it
        return;
    }
    if (handler_.accept(files.front().toStdString()))
        QFileDialog::accept();
}
