#pragma once
// A window's (or panel's) painted elements: pictures, labels, markers and
// bevels, drawn in creation order by one painter, later over earlier. Real
// widgets (fields, buttons, panels) are children and so always lie above.

#include "picture.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace ui {

enum class PaintedKind { Picture, Label, Marker, Bevel };

struct PaintedElement {
    QString name;
    PaintedKind kind = PaintedKind::Picture;
    QRect box;                  // labels that size themselves keep only its top left
    bool visible = true;

    // Pictures.
    Picture picture;

    // Labels.
    QString text;
    QFont font;
    QColor textColour;
    bool transparent = false;   // opaque labels fill their box first
    bool wordWrap = false;      // wrapped labels keep their box's width
    bool centred = false;
};

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // Adds an element on top of those before it; returns its index.
    int add(PaintedElement element);

    [[nodiscard]] const PaintedElement& element(int index) const { return elements_.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] int indexOf(const QString& name) const;
    [[nodiscard]] int count() const noexcept { return static_cast<int>(elements_.size()); }

    // Changes take effect at the next paint; the caller calls update() once.
    void setVisible(int index, bool visible);
    void moveTo(int index, QPoint topLeft);
    void setText(int index, const QString& text);

    // The box an element covers now (a label's box follows its text).
    [[nodiscard]] QRect boxOf(int index) const;

    // The colour opaque labels fill with.
    void setBackground(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitLabel(PaintedElement& label) const;
    std::vector<PaintedElement> elements_;
    QColor background_;
};

// Sizes a label to its text the way a classic autosizing label does.
[[nodiscard]] QSize labelSize(const QString& text, const QFont& font, int wrapWidth = 0);

}  // namespace ui
