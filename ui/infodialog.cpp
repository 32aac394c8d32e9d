#include "infodialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace ui {

InfoDialog::InfoDialog(const char* objectName, const char* title, const char* description, QSize clientSize,
                       std::span<const ElementSpec> table, const char* okName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromUtf8(title));
    setAccessibleName(QString::fromUtf8(title));
    setAccessibleDescription(QString::fromUtf8(description));
    setFont(defaultFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, colours::ButtonFace);
    face.setColor(QPalette::Button, colours::ButtonFace);
    setPalette(face);
    setFixedSize(clientSize);

    client_ = new Canvas(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setGeometry(QRect(QPoint(0, 0), clientSize));
    client_->setBackground(colours::ButtonFace);
    buildWindow(client_, table);

    ok_ = client_->findChild<QPushButton*>(QString::fromLatin1(okName));
    if (ok_ != nullptr) {
        ok_->setDefault(true);
        if (ok_->accessibleDescription().isEmpty()) {
            ok_->setAccessibleDescription(QStringLiteral("Закрыть окно"));
        }
        connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    }
}

void InfoDialog::setVisible(bool visible)
{
    // Placed before showing, so the dialog is not first centred over its owner.
    if (visible && !placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        if (ok_ != nullptr) {
            ok_->setFocus(Qt::OtherFocusReason);
        }
    }
    QDialog::setVisible(visible);
}

void InfoDialog::keyPressEvent(QKeyEvent* event)
{
    // No dialog has a cancel button, so Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
