#pragma once
// The two scrolling areas of the passage screen and the elements of one page
// laid out in them from the rows of the content table: rich text (passages,
// stems, answer choices, sentence blanks), pictures of the tutorial and of the
// content, frames and copies of toolbar buttons, with the answer indicators
// and selection frames of the choices. It shows answers; the screen decides
// and stores them.
//
// Controls (objectName): pnlLeft and pnlRight (the areas); every element is
// named after its ElementName.

#include <QHash>
#include <QMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "delivery/AnswerHighlight.h"
#include "delivery/PassageContentTable.h"
#include "delivery/PassagePaging.h"

class QLabel;
class QScrollArea;
class QTextDocument;

namespace delivery {

class PassageTextElement;
class SelectionFrame;

struct PassagePageSetup {
  int leftWidth = 320;
  int rightWidth = 320;
  AnswerHighlight highlight;
  bool pictureButtons = false;   // tutorial pictures shown (NoCptButtons)
  bool removeTimeButton = false;
  bool greyFrames = false;
  bool tutorialPicturesRight = false;
  bool sentenceBlanks = false;
  bool pictureAnswers = false;   // a clickable area 140 pixels above each choice
  bool leftScrollBar = true;
  int overlayMinutes = 0;        // the limit in force, shown at the anchor; 0 none
  int overlayAnchor = 0;         // 11 or 12
  QString nextCaption = QStringLiteral("&Next");  // the toolbar's, for the tutorial's copies
  QString backCaption = QStringLiteral("&Back");
  // Where the marks of a choice stand: the indicator's size and its offset
  // from the choice's top left, and how far the selection frame reaches left
  // of the choice and how much wider it is (invert 1, then invert 0).
  QSize indicatorSize{18, 16};
  QPoint indicatorOffset{-18, 2};
  QPoint frameReach{16, 22};
  QPoint invertedFrameReach{4, 10};
  // Pages whose rows carry their kind in a column of their own (the bilingual
  // screen): prepareContent lays out the page's panels in the fresh page area
  // first; then every row is a text element, placed in the widget
  // containerFor answers (its panel), else in the row's area.
  std::function<void(QWidget* pageArea)> prepareContent;
  std::function<QWidget*(const PassageRow& row)> containerFor;
};

class PassagePageView : public QWidget {
  Q_OBJECT

 public:
  explicit PassagePageView(QWidget* parent = nullptr);
  ~PassagePageView() override;

  // Frees the previous page's elements and lays out these rows.
  void buildPage(const std::vector<const PassageRow*>& rows, const PassagePageSetup& setup);

  // prefix "Q" (test) or "X" (practice).
  void showAnswer(QChar prefix, int question, int choice, const PassageMarking& marking);
  void clearAnswer(QChar prefix, int question);

  // Scrolls so that the question's last row is in view.
  void bringQuestionIntoView(QChar prefix, int question);
  int rightScroll() const;
  void setRightScroll(int value);
  void setLeftScroll(int value);
  int leftScroll() const;

  bool leftCanScrollDown() const;
  bool rightCanScrollDown() const;

  QWidget* element(const QString& name) const { return m_elements.value(name); }
  QScrollArea* leftArea() const { return m_left; }
  QScrollArea* rightArea() const { return m_right; }
  int elementCount() const { return static_cast<int>(m_elements.size()); }

  std::function<void(QChar prefix, int question, int choice)> onChoice;
  // The Yes (7) and No (8) copies of the tutorial's buttons.
  std::function<void(int which)> onButtonCopy;

 signals:
  void scrollStateChanged();

 private:
  struct QuestionMarks {
    std::array<PassageTextElement*, 5> choices{};
    SelectionFrame* frame = nullptr;
    SelectionFrame* blankFrame = nullptr;
    QLabel* indicator = nullptr;  // method 1: the one moving indicator
    PassageTextElement* blank = nullptr;
  };

  QWidget* areaFor(const PassageRow& row) const;
  void addText(const PassageRow& row, QWidget* area);
  void addPicture(const PassageRow& row, QWidget* area);
  void addTutorialPicture(const PassageRow& row, QWidget* area);
  void addFrame(const PassageRow& row);
  void addButtonCopy(const PassageRow& row, QWidget* area);
  void addChoiceMarks(QChar prefix, int question, int choice, PassageTextElement* element, QWidget* area);
  void addOverlay();
  std::shared_ptr<QTextDocument> documentFor(const PassageRow& row);
  QuestionMarks* marksOf(QChar prefix, int question);
  void fitContents();

  QScrollArea* m_left;
  QScrollArea* m_right;
  QWidget* m_leftContent = nullptr;
  QWidget* m_rightContent = nullptr;
  PassagePageSetup m_setup;
  QHash<QString, QWidget*> m_elements;
  QMap<QPair<QChar, int>, QuestionMarks> m_marks;
  // Form 22's clickable areas over its picture answers, raised once the page is built.
  std::vector<QWidget*> m_answerAreas;
  // Parsed rich text, kept across pages: a page switch lays out, it does not parse.
  QHash<const PassageRow*, std::shared_ptr<QTextDocument>> m_documents;
};

}  // namespace delivery
