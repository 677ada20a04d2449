/*
 * A white, read-only text pane that the user cannot select, focus or open a menu on; its content
 * comes from RTF bytes that RtfReader::read parses into the view's own document.
 */
#include "widgets/RichTextView.h"

#include "widgets/RtfReader.h"

namespace widgets {

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setContextMenuPolicy(Qt::NoContextMenu);
  // The scroll bar stays visible, so the text width does not change as the content grows.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameStyle(QFrame::NoFrame);
  QPalette white = palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  setPalette(white);
}

void RichTextView::setRtf(const QByteArray& source) { RtfReader::read(source, *document()); }

}  // namespace widgets
