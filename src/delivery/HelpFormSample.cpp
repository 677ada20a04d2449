/*
 * Builds the working "How to Answer" sample and the appearance it is drawn in. readHelpAppearance
 * reads one appearance set from the settings file, chosen by mode, and then applies forced
 * overrides. The constructor lays out a question label and, for each choice, a hidden selection
 * frame, a clickable label and an arrow label. These sit in three parallel vectors indexed from 0,
 * while the public methods number choices from 1. Clicks reach clickChoice through the event
 * filter on each label, and keys go through moveArrow and toggleAtArrow. Every change ends in
 * redraw, which rebuilds every choice's look from m_selected, m_arrowAt and the highlight.
 */
#include "delivery/HelpFormSample.h"

#include "delivery/SelectionFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/ZoltTaSettings.h"

namespace delivery {
namespace {

// Sample geometry in pixels: the first choice stands at (60, 40) and each next one 34 lower, so
// choice 3 stands at y = 40 + 2 * 34 = 108.
constexpr int kChoiceLeft = 60;
constexpr int kChoiceTop = 40;
constexpr int kChoiceStep = 34;
constexpr QSize kChoiceSize(220, 24);
constexpr QSize kArrowSize(14, 16);
constexpr int kArrowGap = 25;  // method 0: the one arrow stands this far left of the chosen choice


}  // namespace

AnswerHighlight readHelpAppearance(QChar mode, const QString& workDir, bool pictureButtons, bool keyboardHelp) {
  using Settings = core::ZoltTaSettings;
  const Settings settings = Settings::in(workDir);
  const QChar letter = mode.toUpper();
  // The letter is upper-cased first, so 'u' and 'U' read the same set; the keyboard flag only
  // matters for U and W.
  const core::AppearanceSettings& keys =
      letter == QLatin1Char('U')   ? (keyboardHelp ? Settings::ItemKeyboardHelp : Settings::ItemHelp)
      : letter == QLatin1Char('W') ? (keyboardHelp ? Settings::PassageKeyboardHelp : Settings::PassageHelp)
                                   : Settings::GeneralScreens;
  const core::Appearance read = settings.get(keys);
  AnswerHighlight highlight{read.indicator, read.indicatorMethod, read.backgroundColor,
                            read.textColor, read.itemOutline,     read.itemInvert};
  // The order matters: picture buttons set invert to 0 first, so the check below always forces the
  // colours for them too.
  if (pictureButtons) {
    highlight.invert = 0;
    highlight.indicatorStyle = 1;
    highlight.indicatorMethod = 0;
  }
  if (highlight.invert == 0) {
    highlight.colour = 3;
    highlight.textColour = 1;
  }
  return highlight;
}

QRect sampleFrameAround(const QRect& choice, bool multipleAnswers) {
  if (multipleAnswers) return choice.adjusted(0, -1, 0, 1);
  // For a choice at (60, 40) of 220x24 this gives (40, 39) of 242x26; the multiple-answer frame
  // keeps x and width and only grows 1 up and 1 down.
  return {choice.left() - 20, choice.top() - 1, choice.width() + 22, choice.height() + 2};
}

HelpChoiceSample::HelpChoiceSample(const QString& question, const QStringList& choices, const AnswerHighlight& highlight,
                                   bool multipleAnswers, QWidget* parent)
    : QWidget(parent), m_highlight(highlight), m_multiple(multipleAnswers), m_selected(static_cast<std::size_t>(choices.size())) {
  setObjectName(QStringLiteral("HelpChoiceSample"));
  auto* questionLabel = new QLabel(question, this);
  questionLabel->setObjectName(QStringLiteral("lblSampleQuestion"));
  questionLabel->setGeometry(kChoiceLeft - 40, 4, 380, 28);
  // The style is raised to at least 1 so the arrows always get a picture; with style 0, redraw
  // keeps them hidden instead.
  const QPixmap arrowPicture = indicatorPicture(std::max(1, highlight.indicatorStyle), kArrowSize);
  for (int i = 0; i < choices.size(); ++i) {
    const QRect place(QPoint(kChoiceLeft, kChoiceTop + i * kChoiceStep), kChoiceSize);
    auto* frame = new SelectionFrame(this);
    frame->setLook(highlightColour(highlight.colour), highlight.outline);
    frame->setObjectName(QStringLiteral("SampleFrame%1").arg(i + 1));
    frame->setGeometry(sampleFrameAround(place, multipleAnswers));
    // Frames start hidden; redraw alone decides their visibility.
    frame->hide();
    m_frames.push_back(frame);
    auto* choice = new QLabel(choices[i], this);
    choice->setObjectName(QStringLiteral("lblChoice%1").arg(i + 1));
    choice->setGeometry(place);
    choice->setAutoFillBackground(true);
    // The filter routes presses on this label to clickChoice (see eventFilter).
    choice->installEventFilter(this);
    choice->setCursor(Qt::PointingHandCursor);
    m_choices.push_back(choice);
    auto* arrow = new QLabel(this);
    arrow->setObjectName(QStringLiteral("ImgArrow%1").arg(i + 1));
    arrow->setPixmap(arrowPicture);
    // Centred on the choice and kArrowGap to its left: for choice 1 this is (35, 40 + (24 - 16) /
    // 2) = (35, 44).
    arrow->setGeometry(QRect(QPoint(place.left() - kArrowGap, place.top() + (place.height() - kArrowSize.height()) / 2),
                             kArrowSize));
    m_arrows.push_back(arrow);
  }
  // For 4 choices the size is 320 wide (60 + 220 + 40) and 184 tall (40 + 4 * 34 + 8).
  resize(kChoiceLeft + kChoiceSize.width() + 40, kChoiceTop + static_cast<int>(choices.size()) * kChoiceStep + 8);
  // Draws the start state: nothing chosen and the arrow at choice 1.
  redraw();
}

bool HelpChoiceSample::eventFilter(QObject* watched, QEvent* event) {
  // Only a press on a choice label is consumed, with vector index i giving choice i + 1; every
  // other event or object goes to the base class.
  if (event->type() == QEvent::MouseButtonPress) {
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
      if (m_choices[i] == watched) {
        clickChoice(static_cast<int>(i) + 1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool HelpChoiceSample::isChosen(int choice) const {
  // Out-of-range numbers, 0 included, return false instead of indexing.
  return choice >= 1 && choice <= choiceCount() && m_selected[static_cast<std::size_t>(choice - 1)];
}

// at() throws std::out_of_range for a bad number; choice 0 becomes a huge size_t and throws too.
QLabel* HelpChoiceSample::choiceLabel(int choice) const { return m_choices.at(static_cast<std::size_t>(choice - 1)); }
QWidget* HelpChoiceSample::frame(int choice) const { return m_frames.at(static_cast<std::size_t>(choice - 1)); }
QLabel* HelpChoiceSample::arrow(int choice) const { return m_arrows.at(static_cast<std::size_t>(choice - 1)); }

void HelpChoiceSample::clickChoice(int choice) {
  if (choice < 1 || choice > choiceCount()) return;
  const std::size_t index = static_cast<std::size_t>(choice - 1);
  // The new state is taken before the single-answer clear, so clicking the chosen answer clears it
  // instead of re-choosing it.
  const bool chosen = !m_selected[index];
  if (!m_multiple) std::fill(m_selected.begin(), m_selected.end(), false);
  m_selected[index] = chosen;
  // The arrow follows a click, so the keyboard and the mouse share one position.
  m_arrowAt = choice;
  redraw();
}

void HelpChoiceSample::moveArrow(int step) {
  const int count = choiceCount();
  // step % count keeps the sum non-negative before the final %: with 4 choices, the arrow at 1 and
  // step -1, (0 - 1 + 4) % 4 + 1 = 4; at 4 with step 1, (3 + 1 + 4) % 4 + 1 = 1.
  m_arrowAt = (m_arrowAt - 1 + step % count + count) % count + 1;
  redraw();
}

void HelpChoiceSample::toggleAtArrow() { clickChoice(m_arrowAt); }

void HelpChoiceSample::redraw() {
  const int method = m_highlight.indicatorMethod;
  for (int i = 1; i <= choiceCount(); ++i) {
    const bool chosen = isChosen(i);
    QLabel* label = choiceLabel(i);
    const QColor background = chosen ? highlightColour(m_highlight.colour) : QColor(Qt::white);
    // Chosen text turns white when invert is 0 or textColour is 1; otherwise it stays black.
    const QColor text = chosen && (m_highlight.invert == 0 || m_highlight.textColour == 1) ? QColor(Qt::white) : QColor(Qt::black);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    // Frames show only with invert 1; stackUnder keeps the label painted over its frame.
    const bool framed = chosen && m_highlight.invert == 1;
    frame(i)->setVisible(framed);
    if (framed) frame(i)->stackUnder(label);
    bool arrowShown = false;
    // Style 0 shows no arrows; method 2 shows all of them, method 1 those on chosen answers, and
    // any other method only the one at m_arrowAt, chosen or not.
    if (m_highlight.indicatorStyle != 0) {
      if (method == 2) arrowShown = true;
      else if (method == 1) arrowShown = chosen;
      else arrowShown = i == m_arrowAt;
    }
    arrow(i)->setVisible(arrowShown);
  }
}

}  // namespace delivery
