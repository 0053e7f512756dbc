#pragma once
// Controls that show or take text: the label, the edit and the memo.
// TEdit and TMemo run OnChange on every text change, also from code.

#include "platform/widgets/ControlBase.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {

class TLabel : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetCaption(const QString& value) override;
    void SetFont(const TFont& value) override;
    bool AutoSize = true; // the label sizes itself to its text
    bool Transparent = true;
    TAlignment Alignment = taLeftJustify;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void autoSize();
};

class TEdit : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value); // runs OnChange when the text changes
    int MaxLength() const;
    void SetMaxLength(int value); // 0: no limit
    void SetReadOnly(bool value);
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;
    QLineEdit* edit() const { return line; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line;
    bool sendingKey = false; // a replaced character on its way into the editor
};

// A memo's Text uses CR LF line breaks, as the files do.
class TMemo : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    QWidget* widget() override { return this; }
    QString Text() const;
    void SetText(const QString& value); // runs OnChange when the text changes
    QStringList Lines() const;
    void Clear() { SetText(QString()); }
    void SetReadOnly(bool value);
    void SetWordWrap(bool value);
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    QPlainTextEdit* editor() const { return memo; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* memo;
    QString lastText;         // the text OnChange last reported
    bool settingText = false; // SetText runs OnChange itself
    bool sendingKey = false;
};

} // namespace platform
