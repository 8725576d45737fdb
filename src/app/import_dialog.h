#pragma once

#include <QFileDialog>

#include "image/surface.h"

class ImportHandler;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class SurfaceView;
struct ImportRequest;

// The open-file dialog of an import with a preview panel beside the file list: the
// file under the cursor is previewed while the user browses, as the page would import
// it with the colour options under the preview, and the accepted file is imported
// before the dialog closes (or the dialog stays open when the page refuses it).
class ImportDialog : public QFileDialog {
    Q_OBJECT
public:
    ImportDialog(QWidget* parent, const ImportRequest& request, ImportHandler& handler);

    // What the panel shows for a file; also called by the dialog as the cursor moves.
    void previewFile(const QString& path);

public:
    void accept() override;

private:
    // The colours list, Dither, the colour-order box and the battle-safe box, as the
    // handler offers them.
    void addColourOptions(QWidget* panel, QVBoxLayout* column);
    void showColourOptions();

    ImportHandler& handler_;
    SurfaceView* picture_;
    QLabel* sizeLabel_;
    QLabel* colourLabel_;
    QLabel* figures_;
    QLabel* note_;
    QComboBox* colours_ = nullptr;
    QCheckBox* dither_ = nullptr;
    QCheckBox* keepOrder_ = nullptr;
    QCheckBox* battleSafe_ = nullptr;
    Surface shown_;
    QString currentPath_;
};
