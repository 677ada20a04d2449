/*
 * Builds one page of the bilingual screen on a PassagePageView. build sorts the rows: 'P' rows
 * become framed white panels, rows named with a leading 'B' become toolbar-button copies, and rows
 * with a leading 'D' become language choices. All other rows are texts handed to the view's
 * buildPage. The setup's prepareContent hook, given the page area, creates the panels first,
 * parents before children, and then the copies and choices inside their containers. containerFor
 * tells the view which panel holds each text. The panels, the controls and the map from passage
 * row back to bilingual row are hashes that build clears first; element searches them before
 * asking the view.
 */
#include "delivery/BilingualPage.h"

#include <QFrame>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "delivery/PassagePageView.h"
#include "delivery/PassageTextElement.h"
#include "widgets/ShapeButton.h"
#include "widgets/ToolbarPictures.h"

namespace delivery {
namespace {

constexpr int kPageWidth = 628;

// Negative positions are clamped to 0 and sizes to at least 1. For example, a row at (-5, 10) with
// size 0 x 20 becomes (0, 10, 1, 20).
QRect rowGeometry(const PassageRow& row) {
  return {std::max(row.left, 0), std::max(row.top, 0), std::max(row.width, 1), std::max(row.height, 1)};
}

// A white framed box: lowered inside, raised outside, one pixel wide.
QFrame* makePanel(const BilingualRow& row, QWidget* parent) {
  // The panel is named after its row, because addPanels and containerOf find panels by that name.
  auto* panel = new QFrame(parent);
  panel->setObjectName(row.element.name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  panel->setGeometry(rowGeometry(row.element));
  // show() is needed because a child created after its parent is visible stays hidden in Qt until
  // shown.
  panel->show();
  return panel;
}

// Sixth digits 1 to 6 copy a toolbar control. Digits 7 to 9 (Yes, No, Sí) and any other value have
// no role.
std::optional<widgets::ToolbarRole> copiedRole(int number) {
  switch (number) {
    case 1:
      return widgets::ToolbarRole::Next;
    case 2:
      return widgets::ToolbarRole::Back;
    case 3:
      return widgets::ToolbarRole::Quit;
    case 4:
      return widgets::ToolbarRole::Help;
    case 5:
      return widgets::ToolbarRole::Time;
    case 6:
      return widgets::ToolbarRole::List;
    default:
      return std::nullopt;
  }
}

// A name shorter than six characters, or with a non-digit in its sixth place, gives -1. digitValue
// returns -1 for non-digits.
int sixthDigit(const QString& name) { return name.size() >= 6 ? name.at(5).digitValue() : -1; }

}  // namespace

BilingualPage::BilingualPage(PassagePageView* view, QObject* parent) : QObject(parent), m_view(view) {}

// A parent name that matches no panel falls back to the page area.
QWidget* BilingualPage::containerOf(const BilingualRow& row, QWidget* pageArea) const {
  if (row.inPageArea()) return pageArea;
  return m_panels.value(row.parent.trimmed(), pageArea);
}

void BilingualPage::addPanels(const std::vector<const BilingualRow*>& rows, QWidget* pageArea) {
  // A panel may sit in a panel listed after it: place each once its parent is there.
  std::vector<const BilingualRow*> waiting;
  for (const BilingualRow* row : rows)
    if (row->type == u'P') waiting.push_back(row);
  // Each pass places every waiting panel whose parent already exists. A child listed after its
  // parent is placed in the same pass, because the parent is inserted as the pass goes. For
  // example, with rows C (in B), B (in A) and A (in the page area), pass 1 places A, pass 2 places
  // B and pass 3 places C.
  while (!waiting.empty()) {
    const std::size_t before = waiting.size();
    std::erase_if(waiting, [&](const BilingualRow* row) {
      if (!row->inPageArea() && !m_panels.contains(row->parent.trimmed())) return false;
      m_panels.insert(row->element.name, makePanel(*row, containerOf(*row, pageArea)));
      return true;
    });
    // A panel whose parent never comes goes into the page area.
    if (waiting.size() == before) {
      m_panels.insert(waiting.front()->element.name, makePanel(*waiting.front(), pageArea));
      waiting.erase(waiting.begin());
    }
  }
}

// Only sixth digits 1 to 9 make a copy. 1 and 2 get arrow shapes, and the rest are rounded
// rectangles captioned with their role's name or with Yes, No or Sí. Only 7, 8 and 9 are connected
// here; the others have no click handler in this code.
void BilingualPage::addButtonCopy(const BilingualRow& row, QWidget* area) {
  const int number = sixthDigit(row.element.name);
  if (number < 1 || number > 9) return;
  const bool yes = number == 7 || number == 9;
  const QString caption = number == 7   ? QStringLiteral("&Yes")
                          : number == 8 ? QStringLiteral("&No")
                          : number == 9 ? QStringLiteral("&Sí")
                                        : QStringLiteral("&") + widgets::toolbarRoleName(*copiedRole(number));
  const auto shape = number == 1   ? widgets::ShapeButton::Shape::RightArrow
                     : number == 2 ? widgets::ShapeButton::Shape::LeftArrow
                                   : widgets::ShapeButton::Shape::RoundRect;
  auto* copy = new widgets::ShapeButton(caption, shape, area);
  copy->setObjectName(row.element.name);
  copy->setFocusPolicy(Qt::NoFocus);
  // Only the rounded copies of toolbar roles, digits 3 to 6, get the toolbar picture, shrunk to
  // fit 26 x 23 with its aspect kept.
  if (const auto role = copiedRole(number); role && shape == widgets::ShapeButton::Shape::RoundRect)
    copy->setPicture(widgets::toolbarPicture(*role).scaled(26, 23, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The copy keeps its row's top-left corner but is at least 30 x 24, whatever the row's size.
  copy->setGeometry(QRect(rowGeometry(row.element).topLeft(), QSize(std::max(row.element.width, 30), std::max(row.element.height, 24))));
  copy->setVisible(m_look.shapedButtons && !(m_look.removeTimeButton && number == 6));
  if (yes || number == 8) {
    connect(copy, &QAbstractButton::clicked, this, [this, number] {
      if (onButtonCopy) onButtonCopy(number);
    });
  }
  // Stored so element() can find the copy by its row's name.
  m_controls.insert(row.element.name, copy);
}

void BilingualPage::addLanguageChoice(const BilingualRow& row, QWidget* area) {
  const int number = sixthDigit(row.element.name);
  // Sixth digit 1 is English and 2 is Spanish; any other D row makes nothing.
  if (number != 1 && number != 2) return;
  const BilingualLanguage language = number == 1 ? BilingualLanguage::English : BilingualLanguage::Spanish;
  auto* choice = new QRadioButton(number == 1 ? QStringLiteral("&English") : QStringLiteral("&Español"), area);
  choice->setObjectName(row.element.name);
  choice->setFocusPolicy(Qt::NoFocus);
  choice->setAutoExclusive(false);  // each choice is set from the language, not from its siblings
  // The checked state is set only here, from the look's language. The handler below only reports
  // the click through onLanguage.
  choice->setChecked(m_look.language == language);
  choice->setGeometry(rowGeometry(row.element));
  QFont bold = choice->font();
  bold.setBold(true);
  choice->setFont(bold);
  connect(choice, &QRadioButton::clicked, this, [this, language] {
    if (onLanguage) onLanguage(language);
  });
  m_controls.insert(row.element.name, choice);
}

// m_look is stored first, because addButtonCopy and addLanguageChoice read it when prepareContent
// runs.
void BilingualPage::build(const std::vector<const BilingualRow*>& rows, const BilingualPageLook& look) {
  m_look = look;
  m_panels.clear();
  m_controls.clear();
  m_rowOf.clear();
  std::vector<const PassageRow*> texts;
  for (const BilingualRow* row : rows) {
    if (row->type == u'P') continue;
    // An empty name counts as neither B nor D, so such a row is laid out as text.
    const QChar kind = row->element.name.isEmpty() ? QChar(u' ') : row->element.name.at(0);
    if (kind == u'B' || kind == u'D') continue;
    texts.push_back(&row->element);
    // Keyed by the element's address, which containerFor receives back from the view.
    m_rowOf.insert(&row->element, row);
  }

  PassagePageSetup setup;
  setup.leftWidth = kPageWidth;
  setup.rightWidth = 0;
  setup.leftScrollBar = false;
  setup.highlight = look.highlight;
  // The view's method 0 puts an indicator at every choice: the bilingual method 2.
  setup.highlight.indicatorMethod = look.highlight.indicatorMethod == 2 ? 0 : 1;
  setup.indicatorSize = QSize(8, 16);
  setup.indicatorOffset = QPoint(-10, 0);
  setup.frameReach = QPoint(6, 8);
  setup.invertedFrameReach = QPoint(4, 10);
  setup.prepareContent = [this, &rows](QWidget* pageArea) {
    addPanels(rows, pageArea);
    for (const BilingualRow* row : rows) {
      if (row->type == u'P' || row->element.name.isEmpty()) continue;
      if (row->element.name.at(0) == u'B') addButtonCopy(*row, containerOf(*row, pageArea));
      else if (row->element.name.at(0) == u'D') addLanguageChoice(*row, containerOf(*row, pageArea));
    }
  };
  // The result is null for rows in the page area, and also when the parent names no panel, since
  // QHash::value then returns a null pointer.
  setup.containerFor = [this](const PassageRow& row) -> QWidget* {
    const BilingualRow* bilingual = m_rowOf.value(&row);
    return bilingual && !bilingual->inPageArea() ? m_panels.value(bilingual->parent.trimmed()) : nullptr;
  };
  m_view->buildPage(texts, setup);

  for (const PassageRow* row : texts) {
    auto* text = dynamic_cast<PassageTextElement*>(m_view->element(row->name));
    if (!text) continue;
    // A row with choice below 1 is not an answer choice.
    if (row->choice < 1) {
      // Texts lie on their panel; only the answer choices have a white ground.
      text->setAttribute(Qt::WA_OpaquePaintEvent, false);
      text->setLook(Qt::transparent, false);
    } else if (!look.answersClickable) {
      // Outside the test and practice pages a choice's text is only text.
      text->onClick = nullptr;
      text->unsetCursor();
    }
  }
}

// Panels are searched first, then controls, then the view, so a name used twice resolves to the
// earliest match.
QWidget* BilingualPage::element(const QString& name) const {
  if (QWidget* panel = m_panels.value(name)) return panel;
  if (QWidget* control = m_controls.value(name)) return control;
  return m_view->element(name);
}

}  // namespace delivery
