/*
 * Lays out a fixed-height grey strip holding a bold caption label at the left, a stretch, and a
 * second bold label at the right. The setters and getters only pass text to and from the two
 * labels.
 */
#include "widgets/TitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>

namespace widgets {

namespace {

// The label takes its parent's font made bold; its white colour comes from the panel's palette,
// which the label inherits.
QLabel* titleLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

TitlePanel::TitlePanel(const QString& caption, int height, QWidget* parent)
    : QFrame(parent), m_caption(titleLabel(this)), m_right(titleLabel(this)) {
  setObjectName(QStringLiteral("TitlePanel"));
  setFixedHeight(height);
  // Without auto-fill the frame would not paint the grey Window colour behind the labels.
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  grey.setColor(QPalette::WindowText, Qt::white);
  setPalette(grey);
  auto* layout = new QHBoxLayout(this);
  // Four pixels of margin at the left, six at the right and none above or below, so the labels sit
  // centred in the fixed height.
  layout->setContentsMargins(4, 0, 6, 0);
  layout->addWidget(m_caption);
  layout->addStretch();
  layout->addWidget(m_right);
  m_caption->setText(caption);
}

void TitlePanel::setCaption(const QString& caption) { m_caption->setText(caption); }
QString TitlePanel::caption() const { return m_caption->text(); }
void TitlePanel::setRightText(const QString& text) { m_right->setText(text); }
QString TitlePanel::rightText() const { return m_right->text(); }

}  // namespace widgets
