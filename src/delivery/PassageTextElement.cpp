/*
 * Draws a QTextDocument, possibly shared with the page cache, over a flat background with a text
 * colour chosen at each paint, and passes left clicks to onClick. setPlainText puts in a new
 * document of the element's own, so the shared one is not altered.
 */
#include "delivery/PassageTextElement.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>

namespace delivery {

PassageTextElement::PassageTextElement(std::shared_ptr<QTextDocument> document, QWidget* parent)
    : QWidget(parent), m_document(std::move(document)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A null document is replaced by an empty one, so paintEvent and plainText can always
  // dereference it.
  if (!m_document) m_document = std::make_shared<QTextDocument>();
}

void PassageTextElement::setLook(const QColor& background, bool whiteText) {
  // Skips the repaint when neither the colour nor the text look changes.
  if (m_background == background && m_whiteText == whiteText) return;
  m_background = background;
  m_whiteText = whiteText;
  update();
}

void PassageTextElement::setPlainText(const QString& text) {
  auto document = std::make_shared<QTextDocument>();
  // The new document keeps the previous document's font and uses a 2-pixel margin.
  document->setDefaultFont(m_document->defaultFont());
  document->setPlainText(text);
  document->setDocumentMargin(2);
  m_document = std::move(document);
  update();
}

QString PassageTextElement::plainText() const { return m_document->toPlainText().trimmed(); }

void PassageTextElement::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_background);
  // The layout width follows this widget's width. On a shared document, each element that paints
  // sets it again.
  if (m_document->textWidth() != width()) m_document->setTextWidth(width());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // The palette's Text colour sets the text colour: white in the inverted look, black otherwise.
  context.palette.setColor(QPalette::Text, m_whiteText ? QColor(Qt::white) : QColor(Qt::black));
  context.clip = QRectF(rect());
  painter.setClipRect(rect());
  m_document->documentLayout()->draw(&painter, context);
}

void PassageTextElement::mousePressEvent(QMouseEvent* event) {
  // Left clicks are consumed only when a handler is set; all other presses go to QWidget.
  if (event->button() == Qt::LeftButton && onClick) {
    onClick();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace delivery
