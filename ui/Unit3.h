#pragma once
// An empty window: created, never shown.

#include <QWidget>

namespace ui {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

}  // namespace ui
