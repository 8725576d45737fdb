#pragma once

#include <QFileDialog>

#include "image/surface.h"

class ImportHandler;
class QLabel;
class SurfaceView;
struct ImportRequest;

// The open-file dialog of an import with a preview panel beside the file list: the
// file under the cursor is previewed while the user browses, and the accepted file
// is imported before the dialog closes (or the dialog stays open when the page
// refuses it).
class ImportDialog : public QFileDialog {
    Q_OBJECT
public:
    ImportDialog(QWidget* parent, const ImportRequest& request, ImportHandler& handler);

    // What the panel shows for a file; also called by the dialog as the cursor moves.
    void previewFile(const QString& path);

public:
    void accept() override;

private:
    ImportHandler& handler_;
    SurfaceView* picture_;
    QLabel* sizeLabel_;
    QLabel* colourLabel_;
    Surface shown_;
};
