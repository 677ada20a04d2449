/*
 * Draws one item in a white area and keeps track of which response is chosen. showItem places the
 * pictures with placeItem and keeps each response's plain picture and, for the frame highlight, a
 * highlighted copy. It then clears the choice and places the arrows. Clicks and keyboard calls all
 * go through toggleResponse, which deselects any other response, selects the new one (swapping
 * picture, frame and arrow) and emits chosenChanged. setAppearance must come first, because the
 * highlight mode, choice count and arrow picture it sets decide what showItem builds. Indicator
 * method 2 gives each response its own arrow; other methods move the first arrow label between
 * responses.
 */
#include "delivery/ItemLayoutView.h"

#include "delivery/SelectionFrame.h"

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

namespace delivery {

// A picture of the item area that reports mouse presses and double clicks.
class ItemPictureLabel : public QLabel {
 public:
  // The label paints no background of its own, so the white area shows around the picture.
  ItemPictureLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  // Set by the view. While it is empty, presses do nothing.
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onClick) onClick();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // The second press of a double click answers as a click does, so a
    // double click leaves the response as a single click would have.
    if (event->button() == Qt::LeftButton && onClick) onClick();
  }
};

namespace {

// With indicator method 2 the height is replaced by the height of each response, so only the
// 12-pixel width is kept.
constexpr QSize kArrowSize{12, 16};

}  // namespace

ItemLayoutView::ItemLayoutView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlItem"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  // Created before the pictures, so it starts beneath them in the stacking order; select also
  // lowers it each time it is shown.
  m_frame = new SelectionFrame(this);
  m_frame->setObjectName(QStringLiteral("SelectionFrame"));
  m_frame->hide();
  m_question = new ItemPictureLabel(QStringLiteral("ImgQuestion"), this);
  m_figure = new ItemPictureLabel(QStringLiteral("ImgFigure"), this);
  for (int i = 0; i < kItemResponseCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    m_responses[index] = new ItemPictureLabel(QStringLiteral("ImgResponse%1").arg(i + 1), this);
    // Captures i by value, so label i reports the 1-based response i+1.
    m_responses[index]->onClick = [this, i] { clicked(i + 1); };
    m_responses[index]->hide();
    m_arrows[index] = new ItemPictureLabel(QStringLiteral("ImgArrow%1").arg(i + 1), this);
    // Arrow presses choose only under indicator method 2; under other methods they are ignored.
    m_arrows[index]->onClick = [this, i] {
      if (m_highlight.indicatorMethod == 2) clicked(i + 1);
    };
    m_arrows[index]->hide();
  }
  m_itemNo = new QLabel(this);
  m_itemNo->setObjectName(QStringLiteral("lblItemNo"));
  m_itemNo->setFrameShape(QFrame::Box);
  m_itemNo->setAlignment(Qt::AlignCenter);
  m_itemNo->setGeometry(4, 4, 44, 22);
  QFont font = m_itemNo->font();
  font.setBold(true);
  m_itemNo->setFont(font);
}

ItemLayoutView::~ItemLayoutView() = default;

void ItemLayoutView::setAppearance(const AnswerHighlight& highlight, int choiceCount) {
  m_highlight = highlight;
  // Keeps the count within 1..5: 7 becomes 5 and 0 becomes 1.
  m_choiceCount = std::clamp(choiceCount, 1, kItemResponseCount);
  m_frame->setLook(highlightColour(highlight.colour), highlight.outline);
  // A style of 0 or below falls back to style 1. All five arrow labels share this picture.
  const QPixmap arrow = indicatorPicture(std::max(highlight.indicatorStyle, 1), kArrowSize);
  for (ItemPictureLabel* label : m_arrows) label->setPixmap(arrow);
}

void ItemLayoutView::showItem(const ItemContent& item) {
  m_frame->hide();
  m_itemNo->setText(QStringLiteral("%1.").arg(item.number));
  m_ptVShift = item.spacing.ptVShift;

  // The old geometries are passed in so that layout kinds other than 1 and 2 keep the responses
  // where they stood, with the new sizes.
  std::array<QRect, kItemResponseCount> previous{};
  for (std::size_t i = 0; i < previous.size(); ++i) previous[i] = m_responses[i]->geometry();
  // Uses the view's current width rather than kItemAreaWidth.
  const ItemPlacement placement = placeItem(item.spacing, item.sizes(), width(), previous);

  m_question->setPixmap(QPixmap::fromImage(item.question));
  m_question->setGeometry(placement.question);
  m_question->setVisible(!item.question.isNull());
  m_figure->setPixmap(QPixmap::fromImage(item.figure));
  m_figure->setGeometry(placement.figure);
  m_figure->setVisible(!item.figure.isNull());

  // With invert 1 (frame highlight), highlighted copies are built in advance for the first
  // m_choiceCount responses, under a wait cursor while they are made.
  const bool highlightCopies = m_highlight.invert == 1;
  if (highlightCopies) QApplication::setOverrideCursor(Qt::WaitCursor);
  for (std::size_t i = 0; i < m_responses.size(); ++i) {
    m_plain[i] = item.responses[i];
    // Responses beyond the choice count, and every response in the inverting mode, hold a null
    // copy. select then falls back to the plain picture.
    m_highlighted[i] = highlightCopies && static_cast<int>(i) < m_choiceCount
                           ? highlightedCopy(m_plain[i], itemHighlightColour(m_highlight.colour))
                           : QImage();
    m_selected[i] = false;
    m_responses[i]->setPixmap(QPixmap::fromImage(m_plain[i]));
    m_responses[i]->setGeometry(placement.responses[i]);
    m_responses[i]->setVisible(!m_plain[i].isNull());
  }
  if (highlightCopies) QApplication::restoreOverrideCursor();
  // No response is chosen. The arrow starts at response 1, which putArrowAt in placeArrows also
  // sets.
  m_chosen = 0;
  m_arrowAt = 1;
  placeArrows();
}

void ItemLayoutView::placeArrows() {
  for (std::size_t i = 0; i < m_arrows.size(); ++i) m_arrows[i]->hide();
  // Method 2 shows one arrow per response within the choice count, each as tall as its response. A
  // missing picture or a response 25 pixels wide or narrower gets no arrow.
  if (m_highlight.indicatorMethod == 2) {
    for (int i = 0; i < m_choiceCount; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const QRect response = m_responses[index]->geometry();
      if (m_plain[index].isNull() || response.width() <= kItemArrowMinResponseWidth) continue;
      m_arrows[index]->setGeometry(arrowBeside(response, QSize(kArrowSize.width(), response.height()), m_ptVShift));
      m_arrows[index]->setAlignment(Qt::AlignCenter);
      m_arrows[index]->show();
    }
    return;
  }
  // Other methods use only the first arrow, placed by response 1. It is visible at the start only
  // under method 0 and only if response 1 is wider than 25 pixels; under method 1 select shows it.
  putArrowAt(1);
  m_arrows[0]->setVisible(m_highlight.indicatorMethod == 0 && m_responses[0]->geometry().width() > kItemArrowMinResponseWidth);
}

void ItemLayoutView::putArrowAt(int response) {
  m_arrowAt = response;
  // REQUIRES response in 1..kItemResponseCount. Callers pass m_arrowAt, a moveArrow result within
  // the choice count, or a response already checked by toggleResponse.
  const QRect target = m_responses[static_cast<std::size_t>(response - 1)]->geometry();
  m_arrows[0]->setGeometry(arrowBeside(target, kArrowSize, m_ptVShift));
}

void ItemLayoutView::applyStoredAnswer(QChar stored) {
  // digitValue gives -1 for a non-digit, such as the blank of a practice slot that was never
  // stored. It gives 0 for '0', meaning none. Both fail the range check, so nothing is chosen. '3'
  // chooses response 3 when the choice count is 3 or more.
  const int response = stored.digitValue();
  if (response < 1 || response > m_choiceCount) return;
  toggleResponse(response);
}

bool ItemLayoutView::isResponseSelected(int response) const {
  // A number out of range gives false instead of indexing the array.
  return response >= 1 && response <= kItemResponseCount && m_selected[static_cast<std::size_t>(response - 1)];
}

QImage ItemLayoutView::responseImage(int response) const {
  // Reads the label's current picture, so the result shows any highlight or inversion.
  const QPixmap picture = m_responses[static_cast<std::size_t>(response - 1)]->pixmap();
  return picture.toImage();
}

void ItemLayoutView::select(int response) {
  const auto index = static_cast<std::size_t>(response - 1);
  ItemPictureLabel* label = m_responses[index];
  // Frame mode puts the shared frame behind the label and shows the highlighted copy. The other
  // mode shows an inverted copy of the plain picture.
  if (m_highlight.invert == 1) {
    m_frame->setGeometry(selectionFrameAround(label->geometry()));
    m_frame->show();
    m_frame->lower();
    label->setPixmap(QPixmap::fromImage(m_highlighted[index].isNull() ? m_plain[index] : m_highlighted[index]));
  } else {
    label->setPixmap(QPixmap::fromImage(invertedCopy(m_plain[index])));
  }
  m_selected[index] = true;
  // Methods other than 2 move the single arrow beside the chosen response and raise it above the
  // pictures.
  if (m_highlight.indicatorMethod != 2) {
    putArrowAt(response);
    m_arrows[0]->show();
    m_arrows[0]->raise();
  }
}

void ItemLayoutView::deselect(int response) {
  const auto index = static_cast<std::size_t>(response - 1);
  m_responses[index]->setPixmap(QPixmap::fromImage(m_plain[index]));
  // There is only one frame, and at most one response is selected, so hiding it here is enough.
  if (m_highlight.invert == 1) m_frame->hide();
  m_selected[index] = false;
  // Method 1 shows the arrow only beside a selected response. Method 0 leaves it where it is.
  if (m_highlight.indicatorMethod == 1) m_arrows[0]->hide();
}

void ItemLayoutView::toggleResponse(int response) {
  // Numbers outside 1..m_choiceCount are ignored, and no signal is emitted for them.
  if (response < 1 || response > m_choiceCount) return;
  if (m_selected[static_cast<std::size_t>(response - 1)]) {
    deselect(response);
    m_chosen = 0;
  } else {
    // Every other selected response, across all five, is cleared first, so at most one is ever
    // selected.
    for (int other = 1; other <= kItemResponseCount; ++other)
      if (other != response && m_selected[static_cast<std::size_t>(other - 1)]) deselect(other);
    select(response);
    m_chosen = response;
  }
  emit chosenChanged(m_chosen);
}

void ItemLayoutView::clicked(int response) {
  // When mouse choosing is off, clicks do nothing. Keyboard calls reach toggleResponse directly.
  if (m_mouseChoosing) toggleResponse(response);
}

void ItemLayoutView::moveArrow(int step) {
  // Wraps within the choice count. With 4 choices, +1 from 4 gives 5, which becomes 1; -1 from 1
  // gives 0, which becomes 4.
  int next = m_arrowAt + step;
  if (next > m_choiceCount) next = 1;
  if (next < 1) next = m_choiceCount;
  putArrowAt(next);
  // Under method 2 the per-response arrows stay put and only m_arrowAt changes.
  if (m_highlight.indicatorMethod != 2) m_arrows[0]->show();
}

void ItemLayoutView::toggleAtArrow() { toggleResponse(m_arrowAt); }

}  // namespace delivery
