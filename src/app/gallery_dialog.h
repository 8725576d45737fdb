#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <vector>

#include "image/surface.h"
#include "rom/picture_kind.h"
#include "pages/gallery.h"

class QLineEdit;
class QListWidget;

// View > Gallery: a window beside the editor with every entry of the shown page as a
// thumbnail; typing filters, a click shows the entry on its page. It follows edits,
// coalescing the many refreshes of a brush stroke into one redraw.
class GalleryDialog : public QDialog {
    Q_OBJECT
public:
    GalleryDialog(Gallery& gallery, QWidget* mainWindow);

    // Draws the thumbnails again soon (the data or the page changed).
    void requestRefresh();
    void refresh();
    // Called after a thumbnail was chosen, so the window can show the entry.
    std::function<void()> chosen;

private:
    void rebuild();
    void showFilter();

    Gallery& gallery_;
    QLineEdit* filter_;
    QListWidget* list_;
    QTimer refreshTimer_;
    PictureKind shownTab_ = PictureKind::Monster;
    int shownCount_ = -1;
    std::vector<Surface> thumbnails_;
};
