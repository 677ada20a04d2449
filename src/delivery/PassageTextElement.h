#pragma once
// One rich-text element of a passage page (a passage paragraph, a stem, an
// answer choice, a sentence blank): the document drawn on its background, in
// black or, for a chosen answer in the inverted look, white text. Answer
// choices report a click.

#include <QColor>
#include <QTextDocument>
#include <QWidget>
#include <functional>
#include <memory>

namespace delivery {

class PassageTextElement : public QWidget {
 public:
  // document: shared with the page cache; the element draws it at its width.
  PassageTextElement(std::shared_ptr<QTextDocument> document, QWidget* parent);

  void setLook(const QColor& background, bool whiteText);
  // A plain text in place of the document (the chosen word in a blank).
  void setPlainText(const QString& text);
  QString plainText() const;
  const QColor& background() const { return m_background; }
  bool whiteText() const { return m_whiteText; }

  std::function<void()> onClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<QTextDocument> m_document;
  QColor m_background = Qt::white;
  bool m_whiteText = false;
};

}  // namespace delivery
