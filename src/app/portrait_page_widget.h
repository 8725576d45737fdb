/*
 * Declares the Portraits tab, which keeps its page as a PortraitPage to reach portrait calls
 * beyond EditorPage.
 */
#pragma once

#include "app/page_widget.h"

class PortraitPage;

// The Portraits tab's page.
class PortraitPageWidget : public PageWidget {
    Q_OBJECT
public:
    PortraitPageWidget(PortraitPage& page, QWidget* parent);

protected:
    void refreshOwn() override;

private:
    PortraitPage& portraits_;
    QComboBox* entries_;
    QComboBox* palettes_;
};
