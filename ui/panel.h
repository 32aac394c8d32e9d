#pragma once
// A panel: a canvas of its own with a fill colour and bevelled edges.

#include "canvas.h"

namespace ui {

class Panel : public Canvas {
    Q_OBJECT
public:
    // bevels: forms::Raised, Lowered and InnerRaised flags.
    Panel(QWidget* parent, const QColor& fill, unsigned bevels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned bevels_;
};

}  // namespace ui
