#include "ui/FormParts.h"

#include <QPainter>
#include <QPlainTextEdit>

namespace ui {

using namespace platform;

TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* button = new TButton(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, height);
    return button;
}

TGroupBox* makeGroup(QWidget* parent, const QString& caption, TAlign align, int height) {
    auto* group = new TGroupBox(parent);
    group->SetCaption(caption);
    group->SetAlign(align);
    group->SetHeight(height);
    return group;
}

TLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

TEdit* makeEdit(QWidget* parent, int left, int top, int width) {
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, width, 21);
    return edit;
}

TMemo* makeMemo(TWinControl* parent) {
    auto* memo = new TMemo(parent->clientWidget());
    memo->SetAlign(alClient);
    memo->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QImage magnifierGlyph() {
    QImage glyph(24, 24, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.setBrush(QColor(200, 225, 255));
    painter.drawEllipse(QRectF(3, 3, 12, 12));
    painter.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 14), QPointF(21, 21));
    return glyph;
}

} // namespace ui
