// The map information dialog: the project's author and comment. The map information
// command creates it for one use, shows the model's texts, and after OK reads them
// back (StoreInfo) before destroying it.
#pragma once

#include "editor/core/records.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv {

class TArtLabel;

// Most characters the author and the comment take when typed.
constexpr int MaxAuthorTyped = 64;
constexpr int MaxCommentTyped = 255;

class TAboutMap : public QDialog {
    Q_OBJECT
public:
    explicit TAboutMap(QWidget* parent);

    void ShowInfo(const TMapInfo& info);
    // The texts into info: one line each (a line break becomes a blank); a text the
    // user left as it was shown stays byte for byte, however long it is.
    void StoreInfo(TMapInfo& info) const;

    QLabel *L1, *L2;
    QLineEdit* Author;
    QPlainTextEdit* Comm;
    QPushButton *Btn1, *Btn2;
    TArtLabel* Art;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CommChanged();

    QString shownAuthor_, shownComment_;
    QString lastComment_;
    int commentLimit_ = MaxCommentTyped;
};

} // namespace zv
