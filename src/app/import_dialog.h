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
    // keepColourOrder: the setting the panel's checkbox shows and changes (none: no box).
    ImportDialog(QWidget* parent, const ImportRequest& request, ImportHandler& handler, bool* keepColourOrder);

    // What the panel shows for a file; also called by the dialog as the cursor moves.
    void previewFile(const QString& path);

public:
    void accept() override;

private:
    ImportHandler& handler_;
    SurfaceView* picture_;
    QLabel* sizeLabel_;
    QLabel* colourLabel_;
    QLabel* note_;
    Surface shown_;
    QString currentPath_;
};
