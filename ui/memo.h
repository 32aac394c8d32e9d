#pragma once
// The multi-line text box: editable text whose memory follows the text.
// Undo is kept while the edits since the last forgetting stay small, as the
// platform's text boxes keep little undo; and the text has a limit no pupil
// meets, so that no paste keeps the window busy for long.

#include "memo_limits.h"

#include <QPlainTextEdit>

namespace ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxLength = forms::MemoMaxLength;
    static constexpr int UndoBudget = forms::MemoUndoBudget;

    Memo(const QString& text, QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void noteChange(int removed, int added);
    [[nodiscard]] int room() const;

    int remembered_ = 0;  // characters in the undo history
};

}  // namespace ui
