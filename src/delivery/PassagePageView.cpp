/*
 * Lays out one page of passage content in two scroll areas and keeps the widgets that show a
 * chosen answer. buildPage deletes the previous content widgets and creates new left and right
 * ones. It sends each row, by the first letter of its name, to a text, picture, tutorial picture,
 * frame or button-copy builder. Clickable choices record their widgets in m_marks, keyed by prefix
 * and question number. After all rows are placed, answer areas are raised, the time overlay is
 * added and both contents are sized before they go into the scroll areas. showAnswer and
 * clearAnswer restyle the recorded widgets, and scrollStateChanged reports every scroll value or
 * range change.
 */
#include "delivery/PassagePageView.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

#include "delivery/PassageTextElement.h"
#include "delivery/SelectionFrame.h"
#include "widgets/RtfReader.h"
#include "widgets/ShapeButton.h"
#include "widgets/ToolbarPictures.h"

namespace delivery {
namespace {

constexpr int kIndicatorWidth = 18;
constexpr int kIndicatorHeight = 16;
// How far above a choice its answering area reaches, to cover a picture drawn there.
constexpr int kPictureAnswerReach = 140;
// Space left below the lowest element when a content widget is sized.
constexpr int kContentMargin = 8;
const QColor kGreyFrame(220, 220, 220);

// "Q07R2": the question and choice of an answer choice, or of a stem (choice 0).
bool parseChoiceName(const QString& name, int& question, int& choice) {
  // The question and choice digits must both parse, so "QA7R2" fails. question is assigned even
  // when the check fails.
  if (name.size() < 5 || name.at(3) != u'R') return false;
  bool ok1 = false;
  bool ok2 = false;
  question = name.mid(1, 2).toInt(&ok1);
  choice = name.mid(4, 1).toInt(&ok2);
  return ok1 && ok2;
}

// The digit in the sixth character; a shorter name or a non-digit there gives -1.
int pictureNumber(const QString& name) { return name.size() >= 6 ? name.at(5).digitValue() : -1; }

std::optional<widgets::ToolbarRole> toolbarRoleOf(int number, bool removeTime) {
  // Without the Time button the roles shift past it: picture 4 shows Help, and 5 and 6 both show
  // Quit. Numbers outside 1 to 6 have no toolbar role.
  if (removeTime && number == 4) return widgets::ToolbarRole::Help;
  if (removeTime && (number == 5 || number == 6)) return widgets::ToolbarRole::Quit;
  switch (number) {
    case 1:
      return widgets::ToolbarRole::Next;
    case 2:
      return widgets::ToolbarRole::Back;
    case 3:
      return widgets::ToolbarRole::List;
    case 4:
      return widgets::ToolbarRole::Time;
    case 5:
      return widgets::ToolbarRole::Help;
    case 6:
      return widgets::ToolbarRole::Quit;
    default:
      return std::nullopt;
  }
}

// A small legal mark, the arrow, or nothing: the pictures 7, 8, 9 and 0.
QPixmap markPicture(int number, QSize size) {
  // Picture 9 is indicator style 1. Pictures 7 and 8 are small circles marked "R" and "C". Any
  // other number gives a transparent picture.
  if (number == 9) return indicatorPicture(1, size.isEmpty() ? QSize(kIndicatorWidth, kIndicatorHeight) : size);
  QPixmap picture(size.isEmpty() ? QSize(12, 12) : size);
  picture.fill(Qt::transparent);
  if (number == 7 || number == 8) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(picture.rect().adjusted(0, 0, -1, -1));
    painter.setFont(QFont(QStringLiteral("Arial"), 6));
    painter.drawText(picture.rect(), Qt::AlignCenter, number == 7 ? QStringLiteral("R") : QStringLiteral("C"));
  }
  return picture;
}

// The tutorial's list of the toolbar without the Time button.
QString toolbarListWithoutTime() {
  return QStringLiteral(
      "<p><u><b>The bottom line of the screen</b> holds the buttons you use to move through the test:</u></p>"
      "<p>Click on &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; to go to the next question.</p>"
      "<p>Click on &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; to go to the previous question.</p>"
      "<p>Click on &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; to get a list of all of your answered and unanswered questions.</p>"
      "<p>Click on &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; to get help on the computer with how to take the test.</p>"
      "<p>Click on &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; to quit the test at any time.</p>");
}

QScrollArea* makeArea(const char* name, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(QString::fromLatin1(name));
  area->setFrameShape(QFrame::Box);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Content widgets are not resized by the area; fitContents sets their size.
  area->setWidgetResizable(false);
  area->setFocusPolicy(Qt::NoFocus);
  area->setBackgroundRole(QPalette::Base);
  QPalette white = area->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Window, Qt::white);
  area->setPalette(white);
  return area;
}

}  // namespace

PassagePageView::PassagePageView(QWidget* parent)
    : QWidget(parent), m_left(makeArea("pnlLeft", this)), m_right(makeArea("pnlRight", this)) {
  // Any scroll value or range change of either area emits scrollStateChanged.
  for (QScrollArea* area : {m_left, m_right}) {
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &PassagePageView::scrollStateChanged);
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PassagePageView::scrollStateChanged);
  }
}

PassagePageView::~PassagePageView() = default;

std::shared_ptr<QTextDocument> PassagePageView::documentFor(const PassageRow& row) {
  // The cache is keyed by the row's address, so the same PassageRow object gets the same document
  // on every page that shows it; buildPage does not clear this cache.
  auto cached = m_documents.constFind(&row);
  if (cached != m_documents.constEnd()) return *cached;
  auto document = std::make_shared<QTextDocument>();
  document->setDocumentMargin(2);
  if (m_setup.removeTimeButton && row.name == QLatin1String("I00R11")) document->setHtml(toolbarListWithoutTime());
  else widgets::RtfReader::read(row.text, *document);
  m_documents.insert(&row, document);
  return document;
}

QWidget* PassagePageView::areaFor(const PassageRow& row) const {
  // A row marked "R" goes to the right area only when that area has width; otherwise every row
  // lands on the left.
  return row.parent == u'R' && m_setup.rightWidth > 0 ? m_rightContent : m_leftContent;
}

void PassagePageView::buildPage(const std::vector<const PassageRow*>& rows, const PassagePageSetup& setup) {
  m_setup = setup;
  // These maps point at widgets owned by the old content widgets, which are deleted just below, so
  // they must be emptied first.
  m_elements.clear();
  m_marks.clear();
  m_answerAreas.clear();
  // The old page goes with its content widgets; the areas stay.
  delete m_left->takeWidget();
  delete m_right->takeWidget();
  m_leftContent = new QWidget;
  m_rightContent = new QWidget;
  for (QWidget* content : {m_leftContent, m_rightContent}) {
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
  }
  // The areas take the view's current height, so the view must already be sized when buildPage
  // runs.
  const int height = this->height();
  m_left->setGeometry(0, 0, setup.leftWidth, height);
  m_right->setGeometry(setup.leftWidth, 0, setup.rightWidth, height);
  m_left->setVisible(setup.leftWidth > 0);
  m_right->setVisible(setup.rightWidth > 0);
  m_left->setVerticalScrollBarPolicy(setup.leftScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

  if (setup.prepareContent) setup.prepareContent(m_leftContent);
  for (const PassageRow* row : rows) {
    // With containerFor set, every row becomes a text element and the kind dispatch is skipped; a
    // null container falls back to areaFor.
    if (setup.containerFor) {
      QWidget* container = setup.containerFor(*row);
      addText(*row, container ? container : areaFor(*row));
      continue;
    }
    const QString& name = row->name;
    const QChar kind = name.isEmpty() ? QChar(u' ') : name.at(0);
    QWidget* area = areaFor(*row);
    // Pictures ignore PARENT: only a "G2" name goes right, and only when the right area has width.
    if (kind == u'T') addTutorialPicture(*row, area);
    else if (kind == u'G') addPicture(*row, name.startsWith(QLatin1String("G2")) && setup.rightWidth > 0 ? m_rightContent : m_leftContent);
    else if (kind == u'F') addFrame(*row);
    else if (kind == u'B') addButtonCopy(*row, area);
    else addText(*row, area);
  }
  // Answer areas are raised so they lie above pictures and elements added after them.
  for (QWidget* reach : m_answerAreas) reach->raise();
  addOverlay();
  // Sizing happens before setWidget, and because widgets are not resizable, the size set here is
  // the one the area keeps.
  fitContents();
  m_left->setWidget(m_leftContent);
  m_right->setWidget(m_rightContent);
  emit scrollStateChanged();
}

void PassagePageView::addText(const PassageRow& row, QWidget* area) {
  auto* element = new PassageTextElement(documentFor(row), area);
  element->setObjectName(row.name);
  // Negative positions clamp to 0, and width and height to at least 1.
  element->setGeometry(std::max(row.left, 0), std::max(row.top, 0), std::max(row.width, 1), std::max(row.height, 1));
  m_elements.insert(row.name, element);
  const QChar kind = row.name.isEmpty() ? QChar(u' ') : row.name.at(0);
  int question = 0;
  int choice = 0;
  if ((kind == u'K' || kind == u'L') && parseChoiceName(row.name, question, choice)) {
    // A "K" blank belongs to "X" question marks and an "L" blank to "Q" marks. It stays hidden and
    // empty until showAnswer fills it with the chosen text.
    marksOf(kind == u'K' ? QChar(u'X') : QChar(u'Q'), question)->blank = element;
    element->setPlainText(QString());
    element->hide();
    return;
  }
  // Only "Q" or "X" rows with R_NO of at least 1 and a parsable name become clickable. The choice
  // number then comes from R_NO, not from the name, and only choices 1 to 4 are wired.
  if ((kind != u'Q' && kind != u'X') || row.choice < 1 || !parseChoiceName(row.name, question, choice)) return;
  choice = row.choice;
  if (choice > 4) return;
  element->setCursor(Qt::PointingHandCursor);
  element->onClick = [this, kind, question, choice] {
    if (onChoice) onChoice(kind, question, choice);
  };
  addChoiceMarks(kind, question, choice, element, area);
  if (m_setup.pictureAnswers) {
    // The picture drawn above a choice answers too: the area covers the
    // choice and the picture's place, and lies over whatever the page puts there.
    const int top = std::max(element->y() - kPictureAnswerReach, 0);
    auto* reach = new PassageTextElement(nullptr, area);
    reach->setObjectName(row.name + QStringLiteral("Area"));
    // Example: a choice at y 300 with height 40 has bottom 339, so the area spans y 160 with
    // height 180. A choice at y 100 gets top 0 and height 140.
    reach->setGeometry(element->x(), top, element->width(), element->geometry().bottom() + 1 - top);
    reach->setAttribute(Qt::WA_OpaquePaintEvent, false);
    reach->setLook(Qt::transparent, false);
    reach->setCursor(Qt::PointingHandCursor);
    reach->onClick = element->onClick;
    m_answerAreas.push_back(reach);
  }
}

void PassagePageView::addChoiceMarks(QChar prefix, int question, int choice, PassageTextElement* element, QWidget* area) {
  QuestionMarks* marks = marksOf(prefix, question);
  marks->choices[static_cast<std::size_t>(choice)] = element;
  const AnswerHighlight& look = m_setup.highlight;
  // indicatorStyle 0 means no indicator. indicatorMethod 0 gives every choice its own visible,
  // clickable indicator. Any other method creates one hidden indicator per question, which
  // showAnswer moves to the chosen choice.
  if (look.indicatorStyle != 0) {
    const bool everyChoice = look.indicatorMethod == 0;
    if (everyChoice || marks->indicator == nullptr) {
      auto* indicator = new QLabel(area);
      indicator->setObjectName(QStringLiteral("Indicator") + element->objectName());
      indicator->setPixmap(indicatorPicture(look.indicatorStyle, m_setup.indicatorSize));
      indicator->setGeometry(QRect(element->pos() + m_setup.indicatorOffset, m_setup.indicatorSize));
      indicator->setAttribute(Qt::WA_TranslucentBackground);
      if (everyChoice) {
        indicator->setCursor(Qt::PointingHandCursor);
        // A transparent child that covers the indicator and forwards a click to the choice's
        // handler.
        auto* clicker = new PassageTextElement(nullptr, indicator);
        clicker->setGeometry(indicator->rect());
        clicker->setAttribute(Qt::WA_OpaquePaintEvent, false);
        clicker->setLook(Qt::transparent, false);
        clicker->onClick = element->onClick;
      } else {
        indicator->hide();
        marks->indicator = indicator;
      }
    }
  }
  // One frame per question, created with its first choice and named from the element name's first
  // three characters, e.g. "Q07". For sentence blanks a second frame goes on the left content
  // around the blank.
  if (marks->frame == nullptr) {
    marks->frame = new SelectionFrame(area);
    marks->frame->setObjectName(QStringLiteral("SelectionFrame") + element->objectName().left(3));
    marks->frame->setLook(highlightColour(look.colour), look.outline);
    marks->frame->hide();
    if (m_setup.sentenceBlanks) {
      marks->blankFrame = new SelectionFrame(m_leftContent);
      marks->blankFrame->setLook(highlightColour(look.colour), 0);
      marks->blankFrame->hide();
    }
  }
}

void PassagePageView::addPicture(const PassageRow& row, QWidget* area) {
  auto* picture = new QLabel(area);
  picture->setObjectName(row.name);
  QPixmap pixmap;
  // A damaged picture leaves an empty place, not a failed page.
  if (pixmap.loadFromData(row.image) && row.width > 0 && row.height > 0)
    pixmap = pixmap.scaled(row.width, row.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picture->setPixmap(pixmap);
  const QSize size = row.width > 0 && row.height > 0 ? QSize(row.width, row.height) : pixmap.size();
  picture->setGeometry(QRect(QPoint(std::max(row.left, 0), std::max(row.top, 0)), size));
  m_elements.insert(row.name, picture);
}

void PassagePageView::addTutorialPicture(const PassageRow& row, QWidget* area) {
  if (m_setup.tutorialPicturesRight && m_setup.rightWidth > 0) area = m_rightContent;
  auto* picture = new QLabel(area);
  picture->setObjectName(row.name);
  picture->setGeometry(std::max(row.left, 0), std::max(row.top, 0), std::max(row.width, 1), std::max(row.height, 1));
  picture->setAttribute(Qt::WA_TranslucentBackground);
  m_elements.insert(row.name, picture);
  // Characters five and six of the name are the anchor number that addOverlay also looks for;
  // anchors 11 and 12 are hidden and get no picture.
  const int anchor = row.name.mid(4, 2).toInt();
  if (anchor == 11 || anchor == 12) {
    picture->hide();
    return;
  }
  const int number = pictureNumber(row.name);
  if (const auto role = toolbarRoleOf(number, m_setup.removeTimeButton)) {
    picture->setPixmap(widgets::toolbarPicture(*role).scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Toolbar pictures show only when pictureButtons is set. Without the Time button, picture 6 is
    // hidden because picture 5 already shows Quit.
    picture->setVisible(m_setup.pictureButtons && !(m_setup.removeTimeButton && number == 6));
  } else {
    picture->setPixmap(markPicture(number, picture->size()));
  }
}

void PassagePageView::addFrame(const PassageRow& row) {
  // Frames ignore PARENT and go to the right area whenever it has width. lower() puts them beneath
  // the elements already on that area.
  QWidget* area = m_setup.rightWidth > 0 ? m_rightContent : m_leftContent;
  auto* frame = new QFrame(area);
  frame->setObjectName(row.name);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(1);
  frame->setAutoFillBackground(true);
  QPalette fill = frame->palette();
  fill.setColor(QPalette::Window, m_setup.greyFrames ? kGreyFrame : QColor(Qt::white));
  frame->setPalette(fill);
  frame->setGeometry(std::max(row.left, 0), std::max(row.top, 0), std::max(row.width, 1), std::max(row.height, 1));
  frame->lower();
  m_elements.insert(row.name, frame);
}

void PassagePageView::addButtonCopy(const PassageRow& row, QWidget* area) {
  static const char* const captions[] = {"", "&Next", "&Back", "&List", "&Time", "&Help", "&Quit", "&Yes", "&No"};
  const int given = pictureNumber(row.name);
  // Examples: without the Time button, given 4 becomes 5 ("&Help"), given 5 becomes 6 ("&Quit"),
  // and given 6 stays 6 but is hidden. A given 0 or 9 becomes 0, a round button with an empty
  // caption.
  int number = given >= 1 && given <= 8 ? given : 0;
  // Without the Time button the tutorial's Time copy shows Help, and Help and Quit show Quit.
  if (m_setup.removeTimeButton && (number == 4 || number == 5)) ++number;
  const bool hidden = m_setup.removeTimeButton && given == 6;
  const auto shape = number == 1   ? widgets::ShapeButton::Shape::RightArrow
                     : number == 2 ? widgets::ShapeButton::Shape::LeftArrow
                                   : widgets::ShapeButton::Shape::RoundRect;
  const QString caption = number == 1   ? m_setup.nextCaption
                         : number == 2 ? m_setup.backCaption
                                       : QString::fromLatin1(captions[number]);
  auto* copy = new widgets::ShapeButton(caption, shape, area);
  copy->setObjectName(row.name);
  copy->setFocusPolicy(Qt::NoFocus);
  // Only round buttons carry a picture, so Next and Back show their arrow shapes alone; 7 and 8
  // have no toolbar role and no picture.
  if (const auto role = toolbarRoleOf(number, false); role && shape == widgets::ShapeButton::Shape::RoundRect)
    copy->setPicture(widgets::toolbarPicture(*role).scaled(26, 23, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  copy->setGeometry(std::max(row.left, 0), std::max(row.top, 0), std::max(row.width, 30), std::max(row.height, 24));
  // Button copies are shown exactly when pictureButtons is off, the opposite of the toolbar
  // pictures in addTutorialPicture.
  copy->setVisible(!m_setup.pictureButtons && !hidden);
  if (number == 7 || number == 8) {
    connect(copy, &QAbstractButton::clicked, this, [this, number] {
      if (onButtonCopy) onButtonCopy(number);
    });
  }
  m_elements.insert(row.name, copy);
}

void PassagePageView::addOverlay() {
  // The overlay needs both a positive minute count and a non-zero anchor. It is placed on the
  // first "T" element in m_elements' iteration order whose anchor digits match, on that element's
  // parent, and raised above it.
  if (m_setup.overlayMinutes <= 0 || m_setup.overlayAnchor == 0) return;
  for (auto it = m_elements.constBegin(); it != m_elements.constEnd(); ++it) {
    if (!it.key().startsWith(u'T') || it.key().mid(4, 2).toInt() != m_setup.overlayAnchor) continue;
    QWidget* anchor = it.value();
    auto* label = new QLabel(QStringLiteral(" %1 ").arg(m_setup.overlayMinutes), anchor->parentWidget());
    label->setObjectName(QStringLiteral("lblTimeLimit"));
    label->setAutoFillBackground(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->move(anchor->pos());
    label->adjustSize();
    label->raise();
    return;
  }
}

// Example: with the lowest child ending at 700 and a 500-high viewport, the content becomes 708
// high and loses a scroll bar's width. With a bottom of 300 it stays 500 high at full width and
// does not scroll.
void PassagePageView::fitContents() {
  for (auto [content, area] : {std::pair{m_leftContent, m_left}, std::pair{m_rightContent, m_right}}) {
    int bottom = 0;
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      bottom = std::max(bottom, child->geometry().bottom());
    // Only a page longer than its area scrolls (and shows "Continued").
    const QSize viewport = area->maximumViewportSize();
    const int height = std::max(bottom + kContentMargin, viewport.height());
    const int scrollBar = height > viewport.height() ? area->verticalScrollBar()->sizeHint().width() : 0;
    content->resize(std::max(viewport.width() - scrollBar, 1), height);
  }
}

PassagePageView::QuestionMarks* PassagePageView::marksOf(QChar prefix, int question) {
  // operator[] adds an empty entry for an unknown prefix and question, so callers that only query
  // go through contains first.
  return &m_marks[qMakePair(prefix, question)];
}

void PassagePageView::showAnswer(QChar prefix, int question, int choice, const PassageMarking& marking) {
  // Clearing first keeps at most one choice marked. A choice out of range or never registered
  // leaves the question cleared.
  clearAnswer(prefix, question);
  QuestionMarks* marks = marksOf(prefix, question);
  if (choice < 1 || choice > 4 || marks->choices[static_cast<std::size_t>(choice)] == nullptr) return;
  PassageTextElement* chosen = marks->choices[static_cast<std::size_t>(choice)];
  const AnswerHighlight& look = m_setup.highlight;
  if (marking.highlight) chosen->setLook(highlightColour(look.colour), look.textColour == 1);
  const QRect bounds = chosen->geometry();
  if (marks->frame && marking.frame) {
    // invert 1 uses frameReach, any other value invertedFrameReach. x is how far the frame starts
    // left of the choice and y how much wider it is; its height grows by 3 from one pixel above.
    const QPoint reach = look.invert == 1 ? m_setup.frameReach : m_setup.invertedFrameReach;
    const int left = reach.x();
    const int wider = reach.y();
    marks->frame->setGeometry(bounds.x() - left, bounds.y() - 1, bounds.width() + wider, bounds.height() + 3);
    marks->frame->show();
    marks->frame->lower();
  }
  if (marks->blank) {
    marks->blank->setPlainText(chosen->plainText());
    marks->blank->setLook(highlightColour(look.colour), look.textColour == 1);
    marks->blank->show();
    if (marks->blankFrame) {
      const int more = look.invert == 1 ? 4 : 3;
      const QRect b = marks->blank->geometry();
      marks->blankFrame->setGeometry(b.x() - more, b.y() - 1, b.width() + more, b.height() + 2);
      marks->blankFrame->show();
      marks->blankFrame->lower();
    }
  }
  if (marks->indicator && marking.indicator) {
    // With indicatorAtLeftEdge the indicator sits at the choice's left edge, 5 px down; otherwise
    // it takes the configured offset.
    if (marking.indicatorAtLeftEdge) marks->indicator->move(bounds.x(), bounds.y() + 5);
    else marks->indicator->move(bounds.topLeft() + m_setup.indicatorOffset);
    marks->indicator->show();
    marks->indicator->raise();
  }
}

void PassagePageView::clearAnswer(QChar prefix, int question) {
  QuestionMarks* marks = marksOf(prefix, question);
  for (PassageTextElement* choice : marks->choices)
    if (choice) choice->setLook(Qt::white, false);
  if (marks->frame) marks->frame->hide();
  if (marks->blankFrame) marks->blankFrame->hide();
  if (marks->blank) marks->blank->hide();
  if (marks->indicator) marks->indicator->hide();
}

// Uses contains so that asking about an unknown question does not create an entry.
void PassagePageView::bringQuestionIntoView(QChar prefix, int question) {
  const QuestionMarks* marks = m_marks.contains(qMakePair(prefix, question)) ? &m_marks[qMakePair(prefix, question)] : nullptr;
  if (!marks) return;
  const PassageTextElement* last = nullptr;
  for (const PassageTextElement* choice : marks->choices)
    if (choice && (!last || choice->geometry().bottom() > last->geometry().bottom())) last = choice;
  if (!last) return;
  QScrollArea* area = last->parentWidget() == m_rightContent ? m_right : m_left;
  // Scrolls so the lowest choice's bottom is 100 px below the top of the view, and only ever
  // scrolls down. Example: bottom 600 with value 200 sets 500, while value 550 is left alone.
  const int wanted = last->geometry().bottom() - 100;
  if (wanted > area->verticalScrollBar()->value()) area->verticalScrollBar()->setValue(wanted);
}

int PassagePageView::rightScroll() const { return m_right->verticalScrollBar()->value(); }
void PassagePageView::setRightScroll(int value) { m_right->verticalScrollBar()->setValue(value); }
int PassagePageView::leftScroll() const { return m_left->verticalScrollBar()->value(); }
void PassagePageView::setLeftScroll(int value) { m_left->verticalScrollBar()->setValue(value); }

bool PassagePageView::leftCanScrollDown() const {
  const QScrollBar* bar = m_left->verticalScrollBar();
  // A hidden area, or one whose content fits without scrolling, never reports that it can scroll
  // down.
  return m_left->isVisible() && bar->maximum() > 0 && bar->value() < bar->maximum();
}

bool PassagePageView::rightCanScrollDown() const {
  const QScrollBar* bar = m_right->verticalScrollBar();
  return m_right->isVisible() && bar->maximum() > 0 && bar->value() < bar->maximum();
}

}  // namespace delivery
