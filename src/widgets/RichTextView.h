#pragma once
// A read-only view of a college's rich-text page (a message, a notice, a
// passage). It never takes the focus and offers nothing to select, so keys
// stay with the screen and the page cannot be changed.

#include <QTextEdit>

namespace widgets {

class RichTextView : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextView(QWidget* parent = nullptr);

  // RTF, or plain text, as RtfReader reads it.
  void setRtf(const QByteArray& source);
};

}  // namespace widgets
