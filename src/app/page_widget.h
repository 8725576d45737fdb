#pragma once

#include <QWidget>
#include <array>
#include <utility>
#include <vector>
#include <functional>

#include "../../resources/control_ids.h"

class EditorPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;
class QToolButton;
class SpinButtons;
class SurfaceView;

// The controls every page shares, placed as on every page: preview, palette strip,
// colour sliders, Transparent, the magnified view with its scroll bars and
// magnification, the three tool buttons and the buttons along the bottom. Each user
// action goes to one call of the page logic; refresh() then shows what it says.
class PageWidget : public QWidget {
    Q_OBJECT
public:
    PageWidget(EditorPage& page, const ids::SharedControls& controlIds, QWidget* parent);

    EditorPage& page() const { return page_; }
    // Renders the page and shows its surfaces and control state, now.
    void refresh();
    // Coalesces many requests during one action into one refresh, when the action is
    // done: what the page recorded as changed, or everything when asked for whole.
    void requestRefresh();
    void requestWholeRefresh();

    // While Space is held, a left drag in the view moves the picture.
    void setSpaceHeld(bool held) { spaceHeld_ = held; }

    std::function<void()> exitRequested;
    std::function<void()> changed; // after any refresh: the window title may follow

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The page's own controls.
    virtual void refreshOwn() {}
    virtual void previewPressed(int, int) {}

    QComboBox* makeList(int id, int x, int y, int width, int height);
    QPushButton* makeButton(int id, const QString& text, int x, int y, int width, int height);
    void placePreview(int x, int y, int width, int height);
    void showStatus(const QString& text);

    EditorPage& page_;
    const ids::SharedControls& ids_;
    SurfaceView* preview_ = nullptr;

private:
    void buildSharedControls();
    void buildPreviewAndStrip();
    void buildColourSliders();
    // The magnified picture with its scroll bars, magnification and status line.
    void buildEditView();
    void buildToolButtons();
    void wheelInView(int steps, Qt::KeyboardModifiers modifiers, bool horizontal, int x, int y);
    void placeForSize();
    // Tells the page the view's size in device pixels and the screen's ratio.
    void showViewSize();
    // What the page asked to be shown again: only the part of the view that changed.
    void showChanges();
    void showRendered();

    SurfaceView* view_ = nullptr;
    SurfaceView* strip_ = nullptr;
    std::array<QSlider*, 3> sliders_{};
    std::array<QLabel*, 3> values_{};
    QCheckBox* transparent_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QLabel* magnificationLabel_ = nullptr;
    SpinButtons* spin_ = nullptr;
    std::array<QToolButton*, 3> tools_{};
    QLabel* status_ = nullptr;
    bool refreshPending_ = false;
    bool spaceHeld_ = false;
    // Each control's place in the smallest size, taken before the first move.
    std::vector<std::pair<QWidget*, QRect>> smallestPlaces_;
    int shownTool_ = -1;
    bool showing_ = false; // while controls are being set, their signals are not actions
};
