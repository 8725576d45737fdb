#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

// A pair of small arrow buttons without a text field, stepping a value by one.
class SpinButtons : public QWidget {
    Q_OBJECT
public:
    explicit SpinButtons(QWidget* parent = nullptr);

    std::function<void(int step)> stepped;
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};
