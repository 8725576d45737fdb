#pragma once

#include <string>
#include <vector>

#include "app/page_widget.h"

class AnimationPanel;
class CharacterPage;

// The Characters tab's page: the sprite sheet in the preview selects the sprite shown
// magnified; the arrow keys move the selection.
class CharacterPageWidget : public PageWidget {
    Q_OBJECT
public:
    CharacterPageWidget(CharacterPage& page, QWidget* parent);
    AnimationPanel& animationPanel() { return *animation_; }

protected:
    void refreshOwn() override;
    void previewPressed(int x, int y) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPaletteNames();

    CharacterPage& characters_;
    std::vector<std::string> paletteNamesShown_;
    AnimationPanel* animation_;
    QComboBox* entries_;
    QComboBox* palettes_;
};
